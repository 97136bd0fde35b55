/*
 * Turns numbers into text and back with a given decimal count and pair of separators, and works
 * out what a typed character does to that text. Writing goes from the value to its rounded digits,
 * then to the fixed text, and grouping is laid over that. A typed character travels through four
 * rules in one result object; each may rewrite the text, move the caret or clear the key, and a
 * cleared key ends the chain. The character itself is not inserted here: the caller applies the
 * returned text and selection first, then the returned key.
 */
#include "framework/NumEditText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace r10::framework {
namespace {

// QChar::isDigit would also accept digits of other scripts, which read could neither narrow to
// char nor parse.
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The clipboard characters and Backspace type nothing, so the decimal limit leaves them alone: making room
// for a character that never arrives would only lose the last decimal.
bool typesNothing(QChar key) {
    return key == NumEditText::backspace || key == NumEditText::ctrlC || key == NumEditText::ctrlV ||
           key == NumEditText::ctrlX;
}

// Text and caret stay as they are; the null key makes keyPress skip its remaining rules. A rule
// that drops a key without a beep clears only the key.
void refuse(NumEditKeyResult& result) {
    result.beep = true;
    result.key = QChar();
}

// The longest text charsOf writes: fixedText prints directly only values with at most `significantDigits`
// integer digits (one more when rounding carries), then a point and at most 255 decimals; the scientific
// text of significantDigitsOf, with a four-digit exponent, is far shorter.
constexpr std::size_t longestText =
    NumEditText::significantDigits + 1 + 1 + std::numeric_limits<std::uint8_t>::max();

// std::to_chars ignores the locale and writes a point, so callers can search for '.' and put in
// the configured separator later. `precision` counts the digits after the point.
std::string charsOf(long double value, std::chars_format format, int precision) {
    std::array<char, longestText> buffer;
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    if (written.ec != std::errc()) {
        throw std::logic_error("the numeric field's text does not fit the room made for its longest text");
    }
    // to_chars writes no terminating zero; the end comes from `written.ptr`.
    return std::string(buffer.data(), written.ptr);
}

// Digits and exponent of `magnitude` rounded to the significant digits a fixed text keeps.
struct SignificantDigits {
    // The first digit has the weight 10^exponent; no point is stored.
    std::string digits;
    int exponent = 0;
};

// Expects a finite, non-negative number. 1234.5 prints as 1.2345000...e+03 and gives the digits
// 12345000... (20 of them) with exponent 3.
SignificantDigits significantDigitsOf(long double magnitude) {
    const std::string scientific =
        charsOf(magnitude, std::chars_format::scientific, NumEditText::significantDigits - 1);
    const std::string_view text(scientific);
    const std::size_t e = text.find('e');
    SignificantDigits result;
    result.digits.push_back(text[0]);
    result.digits.append(text.substr(2, e - 2));
    // std::from_chars rejects a leading plus sign but takes a minus, so only the plus is skipped.
    const std::string_view exponent = text.substr(text[e + 1] == '+' ? e + 2 : e + 1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    return result;
}

}  // namespace

NumEditText::NumEditText(std::uint8_t decimals, NumEditSeparators separators)
    : decimals_(decimals), separators_(separators) {}

long double NumEditText::read(const QString& text) const {
    // The leading zero lets empty text parse as 0 and ",5" as 0.5; it changes no other value.
    std::string accumulator = "0";
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            // Skipped characters include the thousands separator, so with a decimal comma
            // "1.234,50" reads 1234.5.
            accumulator.push_back(static_cast<char>(c.unicode()));
        } else if (c == separators_.decimal && !separatorSeen) {
            accumulator.push_back('.');
            separatorSeen = true;
        }
    }
    long double magnitude = 0;
    const auto parsed =
        std::from_chars(accumulator.data(), accumulator.data() + accumulator.size(), magnitude);
    // from_chars reports the same error for a number too large and one too close to zero, and
    // leaves `magnitude` unset, so the digits must tell the two apart.
    if (parsed.ec == std::errc::result_out_of_range) {
        const std::size_t separator = std::min(accumulator.find('.'), accumulator.size());
        // The search stops at the point at the latest. A position at or past it means the integer
        // part is all zeros, so the number is tiny and becomes 0.
        const bool tooSmall = accumulator.find_first_not_of('0') >= separator;
        if (!tooSmall) {
            std::string message = "the numeric field's text has ";
            message.append(std::to_string(separator));
            message.append(" digits before the decimal separator, beyond the largest number it can hold");
            throw std::out_of_range(message);
        }
        magnitude = 0;
    }
    const bool negative = accumulator != "0" && text.startsWith(QLatin1Char('-'));
    return negative ? -magnitude : magnitude;
}

QString NumEditText::fixedText(long double value) const {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("the numeric field holds only finite numbers");
    }
    const SignificantDigits rounded = significantDigitsOf(std::fabs(value));
    std::string integer;
    std::string fraction;
    // exponent + 1 is the count of integer digits: 1234.5 with 2 decimals needs 3 + 1 + 2 = 6
    // digits and is printed directly. The other branches build the text from the 20 rounded
    // digits.
    if (rounded.exponent + 1 + decimals_ <= significantDigits) {
        // Rounding at the last decimal keeps no more than the significant digits: print the value directly,
        // rounded once.
        const std::string fixed = charsOf(std::fabs(value), std::chars_format::fixed, decimals_);
        const std::string_view text(fixed);
        const std::size_t point = text.find('.');
        integer = text.substr(0, point);
        if (point != std::string_view::npos) {
            fraction = text.substr(point + 1);
        }
    } else if (rounded.exponent >= 0) {
        // With exponent 17 and 4 decimals, 18 digits form the integer and the remaining 2 start
        // the fraction. With exponent 25 all 20 digits go to the integer, followed by 6 zeros.
        const auto integerDigits = static_cast<std::size_t>(rounded.exponent) + 1;
        integer = rounded.digits.substr(0, integerDigits);
        integer.resize(integerDigits, '0');
        if (integerDigits < rounded.digits.size()) {
            fraction = rounded.digits.substr(integerDigits);
        }
    } else {
        integer = "0";
        // The zeros between the point and the first significant digit: 0.05 has exponent -2, hence
        // one zero.
        fraction.assign(static_cast<std::size_t>(-rounded.exponent - 1), '0');
        fraction.append(rounded.digits);
    }
    // This only pads. Built from rounded digits, the fraction holds at most 19 - exponent digits,
    // fewer than `decimals_` whenever the direct branch was not taken.
    fraction.resize(decimals_, '0');

    QString result;
    const bool nonZero = integer.find_first_not_of('0') != std::string::npos ||
                         fraction.find_first_not_of('0') != std::string::npos;
    // The sign is decided on the rounded digits, so -0.001 with 2 decimals gives a plain zero.
    if (value < 0 && nonZero) {
        result.append(QLatin1Char('-'));
    }
    result.append(QLatin1StringView(integer.data(), static_cast<qsizetype>(integer.size())));
    if (decimals_ > 0) {
        result.append(separators_.decimal);
        result.append(QLatin1StringView(fraction.data(), static_cast<qsizetype>(fraction.size())));
    }
    return result;
}

QString NumEditText::groupedText(long double value) const {
    QString text = fixedText(value);
    const qsizetype integerStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype integerEnd = text.indexOf(separators_.decimal);
    if (integerEnd < 0) {
        integerEnd = text.size();
    }
    // Working from right to left keeps the positions still to come valid. Stopping above
    // `integerStart` keeps a separator from following the minus sign: -123456 gets one, before the
    // 4.
    for (qsizetype position = integerEnd - 3; position > integerStart; position -= 3) {
        text.insert(position, separators_.thousand);
    }
    return text;
}

QString NumEditText::displayText(long double value, bool showSeparator) const {
    return showSeparator ? groupedText(value) : fixedText(value);
}

NumEditKeyResult NumEditText::keyPress(const NumEditState& state, QChar key) const {
    // The order matters: the filter first turns a typed point or comma into the configured
    // separator, which the separator rule then recognises.
    NumEditKeyResult result{state, key, false};
    if (!result.key.isNull()) {
        applyCharacterFilter(result);
    }
    if (result.key == QLatin1Char('-')) {
        applySignRule(result);
    }
    if (!result.key.isNull() && result.key == separators_.decimal) {
        applySeparatorRule(result);
    }
    if (!result.key.isNull()) {
        applyDecimalLimit(result);
    }
    return result;
}

void NumEditText::applyCharacterFilter(NumEditKeyResult& result) const {
    QChar& key = result.key;
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        key = separators_.decimal;
    }
    const bool accepted = key == ctrlC || key == backspace || key == ctrlV || key == ctrlX ||
                          key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.') ||
                          key == separators_.decimal || isAsciiDigit(key);
    if (!accepted) {
        refuse(result);
        return;
    }
    const NumEditState& state = result.state;
    // The minus key is exempt so that it can still remove the sign with the caret at 0.
    if (key != QLatin1Char('-') && state.selStart == 0 && state.selLength == 0 && read(state.text) < 0) {
        refuse(result);  // nothing may be typed in front of the minus sign
        return;
    }
    if (key == separators_.decimal && decimals_ == 0) {
        refuse(result);
    }
}

void NumEditText::applySignRule(NumEditKeyResult& result) const {
    NumEditState& state = result.state;
    // Also true for empty text, where both are 0, so a number can be started with its sign.
    if (state.selLength == state.text.size()) {
        return;  // the minus sign replaces the whole text as a typed character
    }
    const long double value = read(state.text);
    const qsizetype oldLength = state.text.size();
    // Toggles the sign: "12,50" with the caret at 2 becomes "-12,50" with the caret at 3, and
    // back. A zero value keeps its text and the key is dropped silently.
    if (value > 0) {
        state.text.prepend(QLatin1Char('-'));
    } else if (value < 0) {
        state.text.remove(0, 1);
    }
    // The caret stays beside the same digit.
    state.selStart = std::max<qsizetype>(0, state.selStart + state.text.size() - oldLength);
    state.selLength = 0;
    result.key = QChar();
}

void NumEditText::applySeparatorRule(NumEditKeyResult& result) const {
    NumEditState& state = result.state;
    const bool allSelected = state.selLength == state.text.size();
    const qsizetype separator = state.text.indexOf(separators_.decimal);
    // A second separator is never typed; the key jumps behind the existing one instead, from 1 to
    // 3 in "12,50".
    if (separator >= 0 && !allSelected) {
        state.selStart = separator + 1;
        state.selLength = 0;
        result.key = QChar();
        return;
    }
    // With 2 decimals and the caret at 2, "12345" is cut to "1234", and the inserted separator
    // then makes "12,34".
    if (!allSelected && state.selStart + decimals_ < state.text.size()) {
        // The separator goes in at the caret: keep only as many digits after it as there are decimals.
        state.text.truncate(state.selStart + decimals_);
        state.selLength = 0;
    }
}

void NumEditText::applyDecimalLimit(NumEditKeyResult& result) const {
    NumEditState& state = result.state;
    const qsizetype separator = state.text.indexOf(separators_.decimal);
    // Only a character typed behind the separator, with no selection to replace and the decimals
    // already full, goes past this check.
    if (separator < 0 || state.selStart <= separator || state.text.size() - separator - 1 < decimals_ ||
        state.selLength != 0 || typesNothing(result.key)) {
        return;
    }
    if (state.selStart < state.text.size()) {
        // In "12,50" with the caret at 3, typing 7 leaves "12,5" here and "12,75" after the
        // insertion. The caret lies before the removed character, so it stays valid.
        state.text.chop(1);  // the typed digit takes the place of the last decimal
        return;
    }
    // At the end of the text there is no later decimal to give up.
    refuse(result);
}

bool NumEditText::inRange(long double value, long double minValue, long double maxValue) {
    // A single 0 is a real bound: 0 to 100 refuses -1, and a minimum of 1 with the maximum left at
    // 0 accepts nothing.
    if (minValue == 0 && maxValue == 0) {
        return true;
    }
    return !(value > maxValue || value < minValue);
}

int NumEditText::displayTextLeft(NumEditAlignment alignment, int rectLeft, int rectRight, int textWidth,
                                 int leftMargin) {
    switch (alignment) {
        case NumEditAlignment::Left:
            return rectLeft + leftMargin;
        case NumEditAlignment::Right:
            // For a rectangle from 0 to 100, a 30 wide text and a margin of 2 this gives 67. A
            // text wider than the rectangle starts left of it, keeping its last digits inside.
            return rectRight - textWidth - leftMargin - 1;
        case NumEditAlignment::Center:
            return (rectLeft + rectRight - textWidth) / 2;
    }
    // Reached only by a value outside the enumeration, as each named alignment returns above.
    throw std::invalid_argument("unknown alignment of the numeric field");
}

}  // namespace r10::framework
