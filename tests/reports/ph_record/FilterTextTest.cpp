// The rules by which the R10 form reads its filter fields and the readings' anomaly lists.
#include <gtest/gtest.h>

#include <optional>

#include "reports/ph_record/FilterText.h"
#include "tests/support/RowNames.h"

// Pins down how typed filter text is turned into values: one line into an integer, an anomaly list
// into codes, and a whole field into its lines. The first two are table-driven, each named row
// passing through one parameterized test; trimming and line splitting have plain tests. An integer
// that cannot be read must surface as a FilterError carrying the typed line. The PrintTo overloads
// for the Qt types stand outside the namespace because GoogleTest finds them by argument-dependent
// lookup, and QString and QStringList are global types.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace r10::ph_record {
namespace {

struct IntegerCase {
    std::string name;
    QString line;
    std::optional<int> value;  // none: refused
};

void PrintTo(const IntegerCase& row, std::ostream* out) {
    *out << row.name;
}

class IntegerLines : public testing::TestWithParam<IntegerCase> {};

// One body serves both outcomes: a row with a value must convert to it, and a row without one must
// throw FilterError.
TEST_P(IntegerLines, ConvertOrRefuseWithTheLineAsTyped) {
    const IntegerCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(toInteger(c.line), *c.value);
        return;
    }
    try {
        toInteger(c.line);
        // Reached when toInteger returned instead of throwing. An exception of another type is not
        // caught below, so it fails the test as well.
        FAIL() << "accepted";
    } catch (const FilterError& e) {
        // The message quotes the line untrimmed, so "12 " gives "'12 ' is not a valid integer
        // value" with its trailing blank.
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("'%1' is not a valid integer value").arg(c.line));
    }
}

// Blanks are accepted before the number but not after it. The smallest int is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(FilterText, IntegerLines,
                         testing::Values(IntegerCase{"Plain", "12", 12},
                                         IntegerCase{"LeadingBlanks", "   7", 7},
                                         IntegerCase{"Plus", "+3", 3}, IntegerCase{"Minus", " -4", -4},
                                         IntegerCase{"Largest", "2147483647", 2147483647},
                                         IntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
                                         IntegerCase{"TooLarge", "2147483648", std::nullopt},
                                         IntegerCase{"TrailingBlank", "12 ", std::nullopt},
                                         IntegerCase{"Letters", "abc", std::nullopt},
                                         IntegerCase{"SignOnly", "-", std::nullopt},
                                         IntegerCase{"Decimal", "1.5", std::nullopt},
                                         IntegerCase{"BlankInside", "1 2", std::nullopt}),
                         r10::test::RowName());

struct SplitCase {
    std::string name;
    QString text;
    QStringList items;
};

void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

class AnomalyLists : public testing::TestWithParam<SplitCase> {};

TEST_P(AnomalyLists, SplitIntoCodes) {
    EXPECT_EQ(splitAnomalias(GetParam().text), GetParam().items);
}

// A blank after a comma adds no item, while a comma with nothing behind it does: "PHA," gives
// "PHA" and an empty code. Quotes keep a blank inside one code, and a doubled quote stands for one
// quote.
INSTANTIATE_TEST_SUITE_P(FilterText, AnomalyLists,
                         testing::Values(SplitCase{"Comma", "PHA,HEM", {"PHA", "HEM"}},
                                         SplitCase{"CommaAndBlank", "PHA, HEM", {"PHA", "HEM"}},
                                         SplitCase{"BlankOnly", "PHA HEM", {"PHA", "HEM"}},
                                         SplitCase{"LeadingBlanks", "  ZZZ", {"ZZZ"}},
                                         SplitCase{"TrailingComma", "PHA,", {"PHA", ""}},
                                         SplitCase{"EmptyBetween", "PHA,,HEM", {"PHA", "", "HEM"}},
                                         SplitCase{"Quoted", "\"A B\",C", {"A B", "C"}},
                                         SplitCase{"DoubledQuote", "\"A\"\"B\"", {"A\"B"}},
                                         SplitCase{"Empty", "", {}}, SplitCase{"Blanks", "   ", {}}),
                         r10::test::RowName());

TEST(FilterText, TrimsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ(trimBlanks(QStringLiteral("\t\x01 PHA \r\n")), QStringLiteral("PHA"));
    EXPECT_EQ(trimBlanks(QStringLiteral(" \t ")), QString());
}

// A closing line break adds no empty line, but an empty line in the middle is kept.
TEST(FilterText, FieldLinesEndWithTheLastLineBreak) {
    EXPECT_EQ(fieldLines(QString()), QStringList());
    EXPECT_EQ(fieldLines(QStringLiteral("3\n7\n")), (QStringList{"3", "7"}));
    EXPECT_EQ(fieldLines(QStringLiteral("3\n\n7")), (QStringList{"3", "", "7"}));
}

}  // namespace
}  // namespace r10::ph_record
