/*
 * Runs tables of cases through NumEditText and compares the results for reading, writing, key
 * filtering, range checks and text placement, with no widget or window involved. A key press takes
 * the text and selection as a NumEditState and returns a new state, the character to pass on and
 * whether to beep. The rules do not insert that character: the returned state is the text into
 * which it is still to be typed. Each table is a struct with its PrintTo, a parameterised test and
 * an instantiation whose rows are independent of each other.
 */
#include "framework/NumEditText.h"

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace r10::framework {

// Stays outside the unnamed namespace: GoogleTest finds it through the namespace of NumEditState,
// and that lookup does not see into an unnamed one.
void PrintTo(const NumEditState& state, std::ostream* out) {
    *out << '"' << state.text.toStdString() << "\" sel " << state.selStart << '+' << state.selLength;
}

namespace {

// The decimal separator comes first, then the one for thousands.
constexpr NumEditSeparators brazil{QLatin1Char(','), QLatin1Char('.')};
constexpr NumEditSeparators english{QLatin1Char('.'), QLatin1Char(',')};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct ReadCase {
    const char* text;
    NumEditSeparators separators;
    long double expected;
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << '"' << row.text << "\" with decimal "
         << (row.separators.decimal == QLatin1Char(',') ? "comma" : "point");
}

class ReadTest : public testing::TestWithParam<ReadCase> {};

// The comparison is exact, so reading has to give the same long double as the compiler does for
// the literal, for example 1234.56L.
TEST_P(ReadTest, ReadsDigitsAndTheFirstSeparatorOnly) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(NumEditText(2, c.separators).read(text(c.text)), c.expected) << c.text;
}

// A minus counts only as the very first character: "12-3" reads 123, " -5" reads 5 and "--5" reads
// -5. Other characters are skipped, the grouping point among them, and after the first decimal
// separator further ones are skipped too, so "1,2,3" reads 1.23. Texts without a digit read 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadTest,
                         testing::Values(ReadCase{"", brazil, 0.0L}, ReadCase{"-", brazil, 0.0L},
                                         ReadCase{"12", brazil, 12.0L}, ReadCase{"-12", brazil, -12.0L},
                                         ReadCase{"1.234,56", brazil, 1234.56L},
                                         ReadCase{"1,234.56", english, 1234.56L},
                                         ReadCase{"12-3", brazil, 123.0L}, ReadCase{" -5", brazil, 5.0L},
                                         ReadCase{"--5", brazil, -5.0L}, ReadCase{"a1b2", brazil, 12.0L},
                                         ReadCase{",5", brazil, 0.5L}, ReadCase{"1,2,3", brazil, 1.23L},
                                         ReadCase{"-0,00", brazil, 0.0L}, ReadCase{"007", brazil, 7.0L},
                                         ReadCase{"12,", brazil, 12.0L}),
                         r10::test::RowName());

TEST(ReadTest, NumbersBeyondLongDoubleAreRefusedAndTinyOnesReadZero) {
    const NumEditText rules(2, brazil);
    // The largest 80-bit long double is about 1.19e4932. A number of 4933 nines is nearly 1e4933
    // and too large, while 4932 nines stay just below 1e4932 and fit.
    EXPECT_THROW(rules.read(QString(4933, QLatin1Char('9'))), std::out_of_range);
    EXPECT_EQ(rules.read(QString(4932, QLatin1Char('9'))) > 1e4931L, true);
    // 1e-5001 lies below the smallest long double. That is no error, unlike the overflow above: it
    // reads as 0.
    EXPECT_EQ(rules.read(QLatin1String("0,") + QString(5000, QLatin1Char('0')) + QLatin1String("1")), 0.0L);
}

// The expected texts are std::string rather than character pointers, so that rows can be joined
// from pieces with zeros().
struct FixedCase {
    long double value;
    int decimals;
    std::string fixed;
    std::string grouped;
};

void PrintTo(const FixedCase& c, std::ostream* out) {
    *out << static_cast<double>(c.value) << " with " << c.decimals << " decimals";
}

std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

class FixedTextTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, WritesFixedAndGroupedTexts) {
    const FixedCase& c = GetParam();
    // The decimals are held in 8 bits, so 255 is the highest count a row can use.
    const NumEditText rules(static_cast<std::uint8_t>(c.decimals), brazil);
    EXPECT_EQ(rules.fixedText(c.value), text(c.fixed.c_str()));
    EXPECT_EQ(rules.groupedText(c.value), text(c.grouped.c_str()));
}

// Rounding comes before grouping: 999.999 becomes 1000,00 and then 1.000,00. A result of only
// zeros has no sign, so -0.001 gives 0,00. No separator follows the sign: -123456 is grouped as
// -123.456. The long rows count their decimals: 1e-50 with 63 has 49 zeros, the 1 and 13 zeros,
// and 1e-300 with 255 ends before its first digit and is all zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedTextTest,
    testing::Values(
        FixedCase{3.0L, 2, "3,00", "3,00"}, FixedCase{3.0L, 0, "3", "3"},
        FixedCase{1000.0L, 2, "1000,00", "1.000,00"}, FixedCase{999.0L, 2, "999,00", "999,00"},
        FixedCase{-1234567.891L, 2, "-1234567,89", "-1.234.567,89"},
        FixedCase{-123456.0L, 0, "-123456", "-123.456"}, FixedCase{100000.0L, 0, "100000", "100.000"},
        FixedCase{999.999L, 2, "1000,00", "1.000,00"}, FixedCase{2.6L, 0, "3", "3"},
        FixedCase{0.0L, 2, "0,00", "0,00"}, FixedCase{-0.001L, 2, "0,00", "0,00"},
        FixedCase{-0.0L, 0, "0", "0"}, FixedCase{0.1L, 1, "0,1", "0,1"},
        // Past 20 significant digits only zeros follow.
        FixedCase{123456789012345678901234.0L, 0, "123456789012345678900000",
                  "123.456.789.012.345.678.900.000"},
        FixedCase{0.1L, 25, "0,1000000000000000000000000", "0,1000000000000000000000000"},
        FixedCase{1.0e25L, 2, "10000000000000000000000000,00", "10.000.000.000.000.000.000.000.000,00"},
        FixedCase{-1.5e-3L, 24, "-0,001500000000000000000000", "-0,001500000000000000000000"},
        // Texts longer than any buffer for twenty digits, up to the most decimals the field has.
        FixedCase{1.0e-50L, 63, "0," + zeros(49) + "1" + zeros(13), "0," + zeros(49) + "1" + zeros(13)},
        FixedCase{-1.0e-240L, 255, "-0," + zeros(239) + "1" + zeros(15),
                  "-0," + zeros(239) + "1" + zeros(15)},
        FixedCase{0.5L, 255, "0,5" + zeros(254), "0,5" + zeros(254)},
        FixedCase{1.0e-300L, 255, "0," + zeros(255), "0," + zeros(255)}),
    r10::test::RowName());

TEST(FixedTextTest, UsesTheProcessSeparators) {
    EXPECT_EQ(NumEditText(2, english).groupedText(1234567.5L), text("1,234,567.50"));
    // Separators beyond Latin-1, here the Arabic decimal and thousands signs, must come through
    // unchanged, so the text cannot be built from 8-bit characters.
    EXPECT_EQ(NumEditText(2, NumEditSeparators{QChar(0x066B), QChar(0x066C)}).groupedText(1234.5L),
              text("1\u066C234\u066B50"));
}

// Infinity and NaN have no digits to write, so both forms throw instead of returning a text.
TEST(FixedTextTest, RefusesNumbersThatAreNotFinite) {
    const NumEditText rules(2, brazil);
    EXPECT_THROW(rules.fixedText(std::numeric_limits<long double>::infinity()), std::invalid_argument);
    EXPECT_THROW(rules.groupedText(std::numeric_limits<long double>::quiet_NaN()), std::invalid_argument);
}

TEST(FixedTextTest, LargestNumberReadsBackFromItsText) {
    const NumEditText rules(0, brazil);
    const long double largest = std::numeric_limits<long double>::max();
    const QString written = rules.fixedText(largest);
    // The largest long double is about 1.19e4932, which is 4933 digits before the separator. Only
    // 20 of them are significant and the rest are zeros, so the text is not exact; it must not be
    // rounded above the largest value, or reading it would overflow.
    EXPECT_EQ(written.size(), 4933);
    EXPECT_TRUE(std::isfinite(rules.read(written)));
}

// These are the characters that a key press carries, not Qt::Key values.
constexpr char16_t enter = 13;
constexpr char16_t escape = 27;

// The state after the key does not yet contain the passed character: a digit at the end of "12"
// leaves the text "12" and passes the 3. A dropped key with a beep was refused; a dropped key
// without one was dealt with by the rule itself, as when a minus changes the sign or a separator
// moves the caret.
struct KeyCase {
    const char* name;
    int decimals;
    NumEditSeparators separators;
    NumEditState before;
    char16_t key;
    NumEditState after;
    char16_t passed;  // 0: the key is dropped
    bool beep;
};

void PrintTo(const KeyCase& row, std::ostream* out) {
    *out << row.name;
}

class KeyPressTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPressTest, FiltersAndRewrites) {
    const KeyCase& c = GetParam();
    // Each row builds its own rules object and makes a single key press, so no row depends on an
    // earlier key.
    const NumEditKeyResult result =
        NumEditText(static_cast<std::uint8_t>(c.decimals), c.separators).keyPress(c.before, QChar(c.key));
    EXPECT_EQ(result.state, c.after);
    // A dropped key is reported as the null character, which the table writes as 0.
    EXPECT_EQ(result.key, c.passed == 0 ? QChar() : QChar(c.passed));
    EXPECT_EQ(result.beep, c.beep);
}

// A caret without a selection. The sign rule keeps it beside the same digit: "12" at 1 becomes
// "-12" at 2, and back. With the caret in front of the minus, "-12" at 0 becomes "12" at 0, since
// it cannot go lower.
NumEditState at(const char* value, qsizetype caret) {
    return NumEditState{text(value), caret, 0};
}
// A selection of the whole text lets the key through, because typing will replace everything. A
// minus on a partial selection changes the sign and collapses the selection to its start: 1 to 3
// in "12,50" becomes the caret at 2 in "-12,50".
NumEditState selected(const char* value, qsizetype start, qsizetype length) {
    return NumEditState{text(value), start, length};
}

// The separator in "12345" at 1 cuts the text to "123", so that typing it gives "1,23" with two
// decimals; in "12,34" it only jumps to 3, behind the existing one. A digit in "1,23" at 3 first
// cuts the last decimal, and typing the 5 into "1,2" gives "1,25"; at 2 the result is "1,52". At
// the end there is nothing to replace and the digit is refused. Backspace, copy and paste are not
// held to the decimal limit, and neither is a digit that replaces a selected decimal.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressTest,
    testing::Values(
        // Character filter.
        KeyCase{"Digit", 2, brazil, at("12", 2), u'3', at("12", 2), u'3', false},
        KeyCase{"Letter", 2, brazil, at("12", 2), u'a', at("12", 2), 0, true},
        KeyCase{"Space", 2, brazil, at("12", 2), u' ', at("12", 2), 0, true},
        KeyCase{"Enter", 0, brazil, at("3", 1), enter, at("3", 1), 0, true},
        KeyCase{"Escape", 2, brazil, at("3", 1), escape, at("3", 1), 0, true},
        KeyCase{"Backspace", 2, brazil, at("12", 2), NumEditText::backspace, at("12", 2),
                NumEditText::backspace, false},
        KeyCase{"CtrlC", 2, brazil, selected("12", 0, 2), NumEditText::ctrlC, selected("12", 0, 2),
                NumEditText::ctrlC, false},
        KeyCase{"PointBecomesComma", 2, brazil, at("12", 2), u'.', at("12", 2), u',', false},
        KeyCase{"CommaBecomesPoint", 2, english, at("12", 2), u',', at("12", 2), u'.', false},
        KeyCase{"CommaWithoutDecimals", 0, brazil, at("12", 2), u',', at("12", 2), 0, true},
        KeyCase{"PointWithoutDecimals", 0, brazil, at("12", 2), u'.', at("12", 2), 0, true},
        KeyCase{"DigitInFrontOfMinus", 2, brazil, at("-5", 0), u'7', at("-5", 0), 0, true},
        KeyCase{"BackspaceInFrontOfMinus", 2, brazil, at("-5", 0), NumEditText::backspace, at("-5", 0), 0,
                true},
        KeyCase{"DigitAfterMinus", 2, brazil, at("-5", 1), u'7', at("-5", 1), u'7', false},
        KeyCase{"DigitOverSelectedNegative", 2, brazil, selected("-5", 0, 2), u'7', selected("-5", 0, 2),
                u'7', false},
        KeyCase{"DigitInFrontOfLoneMinus", 2, brazil, at("-", 0), u'7', at("-", 0), u'7', false},
        // Sign rule.
        KeyCase{"MinusOnZero", 0, brazil, at("0", 1), u'-', at("0", 1), 0, false},
        KeyCase{"MinusOnZeroWithDecimals", 2, brazil, at("0,00", 2), u'-', at("0,00", 2), 0, false},
        KeyCase{"MinusMakesNegative", 0, brazil, at("12", 1), u'-', at("-12", 2), 0, false},
        KeyCase{"MinusMakesPositive", 0, brazil, at("-12", 2), u'-', at("12", 1), 0, false},
        KeyCase{"MinusAtStartOfNegative", 0, brazil, at("-12", 0), u'-', at("12", 0), 0, false},
        KeyCase{"MinusCollapsesPartialSelection", 2, brazil, selected("12,50", 1, 2), u'-', at("-12,50", 2),
                0, false},
        KeyCase{"MinusOverWholeText", 0, brazil, selected("12", 0, 2), u'-', selected("12", 0, 2), u'-',
                false},
        KeyCase{"MinusIntoEmptyText", 0, brazil, at("", 0), u'-', at("", 0), u'-', false},
        // Separator rule.
        KeyCase{"SeparatorJumpsToDecimals", 2, brazil, at("12,34", 1), u',', at("12,34", 3), 0, false},
        KeyCase{"SeparatorCutsSurplusDigits", 2, brazil, at("12345", 1), u',', at("123", 1), u',', false},
        KeyCase{"SeparatorWithRoomForDigits", 2, brazil, at("12345", 3), u',', at("12345", 3), u',', false},
        KeyCase{"SeparatorOverWholeText", 2, brazil, selected("12,34", 0, 5), u'.', selected("12,34", 0, 5),
                u',', false},
        KeyCase{"SeparatorIntoEmptyText", 2, brazil, at("", 0), u',', at("", 0), u',', false},
        KeyCase{"EnglishSeparatorJumps", 2, english, at("1.23", 0), u',', at("1.23", 2), 0, false},
        // Decimal limit.
        KeyCase{"DigitAfterFullDecimals", 2, brazil, at("1,23", 4), u'5', at("1,23", 4), 0, true},
        KeyCase{"DigitBetweenDecimals", 2, brazil, at("1,23", 3), u'5', at("1,2", 3), u'5', false},
        KeyCase{"DigitRightAfterSeparator", 2, brazil, at("1,23", 2), u'5', at("1,2", 2), u'5', false},
        KeyCase{"DigitBeforeSeparator", 2, brazil, at("1,23", 1), u'5', at("1,23", 1), u'5', false},
        KeyCase{"DigitWithRoomLeft", 2, brazil, at("1,2", 3), u'5', at("1,2", 3), u'5', false},
        KeyCase{"DigitOverSelectedDecimal", 2, brazil, selected("1,23", 3, 1), u'5', selected("1,23", 3, 1),
                u'5', false},
        KeyCase{"BackspaceBetweenDecimals", 2, brazil, at("1,23", 3), NumEditText::backspace, at("1,23", 3),
                NumEditText::backspace, false},
        KeyCase{"PasteAtEndOfDecimals", 2, brazil, at("1,23", 4), NumEditText::ctrlV, at("1,23", 4),
                NumEditText::ctrlV, false},
        KeyCase{"CopyBetweenDecimals", 2, brazil, at("1,23", 3), NumEditText::ctrlC, at("1,23", 3),
                NumEditText::ctrlC, false},
        KeyCase{"DigitAfterPastedSeparatorWithoutDecimals", 0, brazil, at("1,5", 3), u'7', at("1,5", 3), 0,
                true}),
    r10::test::RowName());

// Two zero bounds mean no limit at all, which is why -1e300 and 1e300 are both in range for 0 and
// 0.
struct RangeCase {
    long double minValue;
    long double maxValue;
    long double value;
    bool inRange;
};

void PrintTo(const RangeCase& row, std::ostream* out) {
    *out << static_cast<double>(row.value) << " in " << static_cast<double>(row.minValue) << ".."
         << static_cast<double>(row.maxValue);
}

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, ChecksBoundsIncluded) {
    const RangeCase& c = GetParam();
    // The check is static: it needs neither decimals nor separators.
    EXPECT_EQ(NumEditText::inRange(c.value, c.minValue, c.maxValue), c.inRange)
        << static_cast<double>(c.minValue) << ".." << static_cast<double>(c.maxValue) << " "
        << static_cast<double>(c.value);
}

// Once one bound differs from 0, the other is a real bound even when it is 0. From 5 to 0 nothing
// fits, so 7, 0 and -1 are all refused; from -10 to 0, -5 fits and 0.01 does not.
INSTANTIATE_TEST_SUITE_P(Bounds, RangeTest,
                         testing::Values(RangeCase{0, 0, -1e300L, true}, RangeCase{0, 0, 1e300L, true},
                                         RangeCase{1, 10, 11, false}, RangeCase{1, 10, 10, true},
                                         RangeCase{1, 10, 1, true}, RangeCase{1, 10, 0.5L, false},
                                         // Only one bound set: the other stays 0.
                                         RangeCase{5, 0, 7, false}, RangeCase{5, 0, 0, false},
                                         RangeCase{5, 0, -1, false}, RangeCase{-10, 0, -5, true},
                                         RangeCase{-10, 0, 0.01L, false}),
                         r10::test::RowName());

// The edges are x positions of the field, and the expected value is the x of the text's left edge.
// It may be negative when the text is wider than the field.
struct PlacementCase {
    NumEditAlignment alignment;
    int rectLeft;
    int rectRight;
    int textWidth;
    int leftMargin;
    int expected;
};

void PrintTo(const PlacementCase& row, std::ostream* out) {
    // There is no default branch, so compilers that check enum switches can point out an alignment
    // added later; until it has a case here, its row prints without the word.
    switch (row.alignment) {
        case NumEditAlignment::Left:
            *out << "left";
            break;
        case NumEditAlignment::Right:
            *out << "right";
            break;
        case NumEditAlignment::Center:
            *out << "center";
            break;
    }
    *out << ", " << row.textWidth << " wide in " << row.rectLeft << ".." << row.rectRight;
}

class DisplayPlacementTest : public testing::TestWithParam<PlacementCase> {};

// Left adds the margin to the edge: 1 + 3 = 4. Right leaves one pixel more than the margin: 101 -
// 30 - 3 - 1 = 67. Center ignores the margin: 1 + (100 - 30) / 2 = 36.
TEST_P(DisplayPlacementTest, PlacesTheText) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(NumEditText::displayTextLeft(c.alignment, c.rectLeft, c.rectRight, c.textWidth, c.leftMargin),
              c.expected);
}

// Halves are cut toward zero on both sides: (101 - 30) / 2 = 35.5 gives 35, and (10 - 31) / 2 =
// -10.5 gives -10, where rounding down would give -11.
INSTANTIATE_TEST_SUITE_P(Alignments, DisplayPlacementTest,
                         testing::Values(PlacementCase{NumEditAlignment::Left, 1, 101, 30, 3, 4},
                                         PlacementCase{NumEditAlignment::Right, 1, 101, 30, 3, 67},
                                         PlacementCase{NumEditAlignment::Center, 1, 101, 30, 3, 36},
                                         PlacementCase{NumEditAlignment::Center, 0, 101, 30, 3, 35},
                                         // A text wider than the field: the half is rounded toward zero.
                                         PlacementCase{NumEditAlignment::Center, 0, 10, 31, 2, -10}),
                         r10::test::RowName());

}  // namespace
}  // namespace r10::framework
