/*
 * Checks Decimal, which holds a number read from a double, an integer or text, and the two ways of
 * writing it: plainNumberText without a model and formatNumber with one. The model tests build a
 * Decimal first and then format it, so digits and rounding are judged in decimal form. Text that
 * is not a number yields an empty optional, while values out of range and unsupported models raise
 * a DatabaseError.
 */
#include "plantdb/dialect/functions/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plantdb/DatabaseError.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

struct PlainCase {
    double value;
    char decimalCharacter;
    const char* expected;
};

TEST(NumberFormatTest, PlainTextIsOraclesTextOfTheDouble) {
    const PlainCase cases[] = {
        {125, '.', "125"},
        {7.5, '.', "7.5"},
        {7.5, ',', "7,5"},
        {0.5, '.', ".5"},
        {-0.5, '.', "-.5"},
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {1e20, '.', "100000000000000000000"},
        {0.1 + 0.2, '.', ".3"},
        {26.505, '.', "26.505"},
        {1e-5, '.', ".00001"},
        {9007199254740991.0, '.', "9007199254740991"},
        {123456.789012345, '.', "123456.789012345"},
        {1e70, '.', "1E+70"},
        {-1.5e-70, ',', "-1,5E-70"},
    };
    for (const PlainCase& c : cases) {
        EXPECT_EQ(plainNumberText(Decimal::fromDouble(c.value), c.decimalCharacter), c.expected) << c.value;
    }
}

TEST(NumberFormatTest, IntegersKeepEveryDigit) {
    // The smallest value has no positive counterpart in a long long, so its digits cannot be had
    // by simply negating it.
    EXPECT_EQ(plainNumberText(Decimal::fromInteger(std::numeric_limits<long long>::min()), '.'),
              "-9223372036854775808");
    EXPECT_EQ(plainNumberText(Decimal::fromInteger(1200), '.'), "1200");
    EXPECT_EQ(plainNumberText(Decimal::fromInteger(0), '.'), "0");
}

TEST(NumberFormatTest, NonFiniteDoubleIsAnOverflow) {
    // NaN is refused with the same overflow code as the infinities.
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            Decimal::fromDouble(value);
            ADD_FAILURE() << value;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), "ORA-01426");
        }
    }
}

// The decimal character applies to reading only. The result is always written with '.', so "1,5"
// read with ',' expects "1.5".
struct TextCase {
    const char* text;
    char decimalCharacter;
    const char* expected;  // nullptr: not a number
};

// A sign, outer blanks, an exponent and a missing digit on one side of the decimal character are
// accepted. At least one digit is needed, and an exponent mark must be followed by digits, so "."
// and "1e" are not numbers.
TEST(NumberFormatTest, TextConvertsAsOracleReadsNumbers) {
    const TextCase cases[] = {
        {"  -12.50 ", '.', "-12.5"}, {"1.5E3", '.', "1500"},  {"1.5e-3", '.', ".0015"}, {"2E+2", '.', "200"},
        {"+.5", '.', ".5"},          {"5.", '.', "5"},        {"007", '.', "7"},        {"-0", '.', "0"},
        {"1,5", ',', "1.5"},         {"1,5", '.', nullptr},   {"", '.', nullptr},       {"   ", '.', nullptr},
        {"abc", '.', nullptr},       {"1.2.3", '.', nullptr}, {"1e", '.', nullptr},     {"12a", '.', nullptr},
        {"-", '.', nullptr},         {".", '.', nullptr},     {"1 2", '.', nullptr},
    };
    for (const TextCase& c : cases) {
        const std::optional<Decimal> d = Decimal::fromText(c.text, c.decimalCharacter);
        // Both sides turn "no value" into the same words, so one comparison covers accepted and
        // refused text and a null expected pointer never reaches it.
        EXPECT_EQ(d ? plainNumberText(*d, '.') : "not a number", c.expected ? c.expected : "not a number")
            << '"' << c.text << '"';
    }
}

TEST(NumberFormatTest, TextConvertsToTheNearestDouble) {
    EXPECT_EQ(Decimal::fromText("-26.505", '.')->toDouble(), -26.505);
    EXPECT_EQ(Decimal::fromText("0", '.')->toDouble(), 0.0);
    // Too small for a double, so it becomes zero without an error. Its counterpart 1e400 is too
    // large and throws.
    EXPECT_EQ(Decimal::fromText("1e-400", '.')->toDouble(), 0.0);
    EXPECT_THROW(Decimal::fromText("1e400", '.')->toDouble(), DatabaseError);
    // Raised by fromText itself: an exponent this large is an error, not the empty result that
    // malformed text gives.
    EXPECT_THROW(Decimal::fromText("1e999999", '.'), DatabaseError);
}

struct ModelCase {
    double value;
    const char* model;
    const char* expected;
};

void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.value << " with " << c.model;
}

class NumberModelTest : public testing::TestWithParam<ModelCase> {};

// Decimal ',' and group '.', as the plant's sessions use them.
TEST_P(NumberModelTest, FormatsWithCommaDecimal) {
    const ModelCase& c = GetParam();
    EXPECT_EQ(formatNumber(Decimal::fromDouble(c.value), c.model, ',', '.'), c.expected);
}

// A model's full width is its characters plus one for the sign. 999 therefore writes -5 in four
// places as "  -5", and 12345, which does not fit, as four '#', with or without FM. 999.996 under
// 999D99 rounds to 1000.00, needs a fourth digit and gives seven '#'. In 999900 the leftmost 0 is
// the fifth digit, so at least two whole digits appear and 1.5 becomes "01,50". FM drops optional
// trailing zeros but keeps the decimal character, hence "6,".
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberModelTest,
    testing::Values(
        // Hours of an opening: zero-fill from the leftmost 0, rounding half away from zero.
        ModelCase{1.5, "FM999900D00", "01,50"}, ModelCase{26.5, "FM999900D00", "26,50"},
        ModelCase{26.505, "FM999900D00", "26,51"}, ModelCase{26.504, "FM999900D00", "26,50"},
        ModelCase{-26.505, "FM999900D00", "-26,51"}, ModelCase{123456.5, "FM999900D00", "123456,50"},
        // pH limits: FM keeps the fraction zeros the model's 0 asks for, and groups only between digits.
        ModelCase{5.8, "FM999G999G999D90", "5,80"}, ModelCase{6, "FM999G999G999D90", "6,00"},
        ModelCase{1234.5, "FM999G999G999D90", "1.234,50"}, ModelCase{0.5, "FM999G999G999D90", ",50"},
        // Lot and sequence numbers: a blank holds the sign's place without FM.
        ModelCase{5, "00", " 05"}, ModelCase{125, "0000", " 0125"}, ModelCase{-5, "00", "-05"},
        ModelCase{-5, "999", "  -5"}, ModelCase{2.5, "0", " 3"}, ModelCase{-2.5, "0", "-3"},
        ModelCase{1234, "9G999G999", "     1.234"}, ModelCase{1234567, "9G999G999", " 1.234.567"},
        // Zero and fractions below one.
        ModelCase{0, "999", "   0"}, ModelCase{0.4, "999", "   0"}, ModelCase{0.5, "99D99", "   ,50"},
        ModelCase{0, "99D99", "   ,00"}, ModelCase{0, "FM99D99", "0,"}, ModelCase{6, "FM99D99", "6,"},
        ModelCase{5.8, "FM99D99", "5,8"}, ModelCase{0.125, "0D00", " 0,13"},
        ModelCase{-0.5, "fm990d00", "-0,50"}, ModelCase{0.5, "D99", " ,50"},
        // '.' and ',' are fixed characters whatever the session says.
        ModelCase{1234.5, "9,999.99", " 1,234.50"},
        // Too large for the model: '#' over its width plus one, also when rounding carries over.
        ModelCase{12345, "999", "####"}, ModelCase{12345, "FM999", "####"},
        ModelCase{999.996, "999D99", "#######"}, ModelCase{1.5, "D99", "####"},
        ModelCase{1e20, "FM999G999G999D90", "###############"}),
    r10::test::RowName());

// The value 5 fits easily, so each refusal comes from the model: a second decimal mark, a group
// mark at the start or after the decimal mark, no digit position at all, or an element not
// supported here, such as S, MI or EEEE. D alone is refused, although D99 is accepted in the table
// above.
TEST(NumberFormatTest, UnsupportedModelsAreRefused) {
    for (const char* model :
         {"FM99X9", "9D9D9", "G99", "99D9G9", "", "FM", "D", "S999", "999MI", "9.99EEEE"}) {
        try {
            formatNumber(Decimal::fromDouble(5), model, '.', ',');
            ADD_FAILURE() << '"' << model << '"';
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), "ORA-01481") << model;
            // message() leaves out the code, which is compared separately above it.
            EXPECT_EQ(e.message(), "invalid number format model");
        }
    }
}

}  // namespace
}  // namespace plantdb::dialect
