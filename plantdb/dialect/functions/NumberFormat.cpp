#include "plantdb/dialect/functions/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "plantdb/DatabaseError.h"

namespace plantdb::dialect {
namespace {

// Oracle prints a number without a model in fixed notation up to this many characters.
constexpr std::size_t kPlainTextLimit = 64;

// A double holds 15 reliable significant digits (DBL_DIG); past them lies the noise of binary
// arithmetic (0.1 + 0.2 = 0.30000000000000004) that Oracle's decimal numbers never show. Rounding to
// them gives back every decimal of up to 15 digits exactly as written (26.505 stays 26.505).
constexpr int kReliableDigits = std::numeric_limits<double>::digits10;

// Whole numbers below 2^53 are exact in a double and keep every digit.
constexpr double kExactIntegerLimit = 9007199254740992.0;

// Far beyond any NUMBER (whose exponent stops near 126); keeps the digit arithmetic bounded.
constexpr long long kExponentLimit = 100000;

[[noreturn]] void numericOverflow() {
    throw DatabaseError("ORA-01426", "numeric overflow");
}
[[noreturn]] void invalidModel() {
    throw DatabaseError("ORA-01481", "invalid number format model");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips leading zeros (each lowers the exponent) and trailing zeros; zero gets the canonical form.
Decimal normalized(bool negative, std::string digits, long long exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return Decimal{};
    }
    exponent -= static_cast<long long>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (std::llabs(exponent) > kExponentLimit) {
        numericOverflow();
    }
    return Decimal{negative, std::move(digits), static_cast<int>(exponent)};
}

// The digits of |value| with exactly `fractionDigits` places after the point, rounded half away
// from zero; the integer part without leading zeros (empty when it is zero).
struct RoundedDigits {
    std::string integerPart;
    std::string fraction;
};

RoundedDigits roundTo(const Decimal& value, int fractionDigits) {
    const int integerLength = std::max(value.exponent, 0);
    const auto digitAt = [&](int placeIndex) {
        const int k = placeIndex - integerLength + value.exponent;
        return k >= 0 && k < static_cast<int>(value.digits.size()) ? value.digits[k] : '0';
    };
    std::string fixed;
    for (int i = 0; i < integerLength + fractionDigits; ++i) {
        fixed += digitAt(i);
    }
    if (digitAt(integerLength + fractionDigits) >= '5') {
        int i = static_cast<int>(fixed.size()) - 1;
        for (; i >= 0 && fixed[i] == '9'; --i) {
            fixed[i] = '0';
        }
        if (i >= 0) {
            ++fixed[i];
        } else {
            fixed.insert(fixed.begin(), '1');
        }
    }
    RoundedDigits result;
    result.fraction = fixed.substr(fixed.size() - fractionDigits);
    result.integerPart = fixed.substr(0, fixed.size() - fractionDigits);
    result.integerPart.erase(0, result.integerPart.find_first_not_of('0'));
    return result;
}

// A number format model taken apart: the elements before the decimal point (digits and group
// separators), the decimal character and the fraction's digits.
struct NumberModel {
    bool fillMode = false;            // FM
    std::string integerElements;      // '9', '0' and 'G' (a group separator)
    std::optional<char> decimalMark;  // 'D' or '.'
    std::string groupMarks;           // per 'G' in integerElements, in order: 'G' or ','
    std::string fractionElements;     // '9' and '0'
    std::size_t width = 0;            // characters of the model after FM

    int integerDigits() const { return static_cast<int>(integerElements.size() - groupMarks.size()); }
};

NumberModel parseModel(std::string_view model) {
    NumberModel m;
    if (model.size() >= 2 && std::toupper(static_cast<unsigned char>(model[0])) == 'F' &&
        std::toupper(static_cast<unsigned char>(model[1])) == 'M') {
        m.fillMode = true;
        model.remove_prefix(2);
    }
    m.width = model.size();
    for (const char raw : model) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == '9' || c == '0') {
            (m.decimalMark ? m.fractionElements : m.integerElements) += c;
        } else if ((c == 'D' || c == '.') && !m.decimalMark) {
            m.decimalMark = c;
        } else if ((c == 'G' || c == ',') && !m.decimalMark && !m.integerElements.empty()) {
            m.integerElements += 'G';
            m.groupMarks += c;
        } else {
            invalidModel();
        }
    }
    if (m.integerDigits() == 0 && m.fractionElements.empty()) {
        invalidModel();
    }
    return m;
}

// One character per integer element; '\0' where a leading position stays blank.
std::vector<char> integerSlots(const NumberModel& m, const std::string& integerPart, char groupCharacter) {
    const int firstZeroFill =
        static_cast<int>(std::min(m.integerElements.find('0'), m.integerElements.size()));
    const int leadingPositions = m.integerDigits() - static_cast<int>(integerPart.size());
    std::vector<char> slots;
    int digitIndex = 0;
    std::size_t groupIndex = 0;
    bool printed = false;
    for (int i = 0; i < static_cast<int>(m.integerElements.size()); ++i) {
        if (m.integerElements[i] == 'G') {
            const char mark = m.groupMarks[groupIndex++] == 'G' ? groupCharacter : ',';
            slots.push_back(printed ? mark : '\0');
            continue;
        }
        char c = '\0';
        if (digitIndex >= leadingPositions) {
            c = integerPart[digitIndex - leadingPositions];
        } else if (i >= firstZeroFill) {
            c = '0';
        }
        printed = printed || c != '\0';
        slots.push_back(c);
        ++digitIndex;
    }
    return slots;
}

// FM drops the fraction's trailing zeros, but never those the model's '0's ask for.
void dropFillZeros(const NumberModel& m, std::string& fraction) {
    const std::size_t lastZero = m.fractionElements.rfind('0');
    const std::size_t keep = lastZero == std::string::npos ? 0 : lastZero + 1;
    while (fraction.size() > keep && fraction.back() == '0') {
        fraction.pop_back();
    }
}

}  // namespace

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) {
        numericOverflow();
    }
    if (value == 0) {
        return Decimal{};
    }
    if (std::abs(value) < kExactIntegerLimit && std::trunc(value) == value) {
        return fromInteger(static_cast<long long>(value));
    }
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                         std::chars_format::scientific, kReliableDigits - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    const std::string_view exponentText = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return normalized(value < 0, std::move(digits), exponent + 1LL);
}

Decimal Decimal::fromInteger(long long value) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    const auto length = static_cast<long long>(digits.size());
    return normalized(value < 0, std::move(digits), length);
}

double Decimal::toDouble() const {
    if (isZero()) {
        return 0;
    }
    const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        // Too small for a double reads as zero; too large has no double to stand for it.
        if (exponent > 0) {
            numericOverflow();
        }
        return 0;
    }
    return value;
}

std::optional<Decimal> Decimal::fromText(std::string_view text, char decimalCharacter) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    long long integerLength = 0;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            integerLength += seenPoint ? 0 : 1;
        } else if (text[i] == decimalCharacter && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::string_view exponentText = text.substr(i + 1);
        if (!exponentText.empty() && exponentText.front() == '+') {
            exponentText.remove_prefix(1);
        }
        const auto [end, ec] =
            std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
        if (ec == std::errc::result_out_of_range) {
            numericOverflow();
        }
        if (ec != std::errc{} || end != exponentText.data() + exponentText.size()) {
            return std::nullopt;
        }
        if (std::llabs(exponent) > kExponentLimit) {
            numericOverflow();
        }
        i = text.size();
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return normalized(negative, std::move(digits), integerLength + exponent);
}

Decimal roundedDecimal(const Decimal& value, int fractionDigits) {
    const RoundedDigits rounded = roundTo(value, fractionDigits);
    const auto integerLength = static_cast<long long>(rounded.integerPart.size());
    return normalized(value.negative, rounded.integerPart + rounded.fraction, integerLength);
}

std::string plainNumberText(const Decimal& value, char decimalCharacter) {
    if (value.isZero()) {
        return "0";
    }
    const std::string& d = value.digits;
    const auto size = static_cast<int>(d.size());
    std::string text = value.negative ? "-" : "";
    if (value.exponent <= 0) {
        text += decimalCharacter + std::string(-value.exponent, '0') + d;
    } else if (value.exponent >= size) {
        text += d + std::string(value.exponent - size, '0');
    } else {
        text += d.substr(0, value.exponent) + decimalCharacter + d.substr(value.exponent);
    }
    if (text.size() <= kPlainTextLimit) {
        return text;
    }
    const int power = value.exponent - 1;
    std::string scientific = value.negative ? "-" : "";
    scientific += d.substr(0, 1);
    if (size > 1) {
        scientific += decimalCharacter + d.substr(1);
    }
    const std::string powerDigits = std::to_string(std::abs(power));
    scientific +=
        std::string("E") + (power < 0 ? '-' : '+') + (powerDigits.size() < 2 ? "0" : "") + powerDigits;
    return scientific;
}

std::string formatNumber(const Decimal& value, std::string_view model, char decimalCharacter,
                         char groupCharacter) {
    const NumberModel m = parseModel(model);
    const RoundedDigits rounded = roundTo(value, static_cast<int>(m.fractionElements.size()));
    if (static_cast<int>(rounded.integerPart.size()) > m.integerDigits()) {
        return std::string(m.width + 1, '#');
    }
    std::vector<char> slots = integerSlots(m, rounded.integerPart, groupCharacter);
    std::string fraction = rounded.fraction;
    if (m.fillMode) {
        dropFillZeros(m, fraction);
    }
    // A value that would show no digit at all (zero, or a fraction FM dropped) shows one '0'.
    const bool integerShown =
        !rounded.integerPart.empty() || m.integerElements.find('0') != std::string::npos;
    if (!integerShown && fraction.empty() && m.integerDigits() > 0) {
        slots[m.integerElements.find_last_not_of('G')] = '0';
    }
    std::string body;
    std::size_t blanks = 0;
    for (const char c : slots) {
        if (c == '\0') {
            ++blanks;
        } else {
            body += c;
        }
    }
    if (m.decimalMark) {
        body += *m.decimalMark == 'D' ? decimalCharacter : '.';
        body += fraction;
    }
    if (m.fillMode) {
        return (value.negative ? "-" : "") + body;
    }
    return std::string(blanks, ' ') + (value.negative ? '-' : ' ') + body;
}

}  // namespace plantdb::dialect
