/*
 * Checks how ValueFormatter turns numbers, dates and other variants into text under given
 * separators and display formats. Tables of cases drive the parameterised tests, and each number
 * row is printed both with Brazilian separators and with the default conventions. The remaining
 * tests cover the text given when the format is empty, calls that follow one another on a single
 * formatter, dates in zones where midnight is skipped, conventions taken from a locale, and
 * formats that must raise ReportError.
 */
#include "platform/report/layout/ValueFormatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/report/template/ReportError.h"
#include "tests/support/LocalTimeZone.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

// Only the two separators differ from the defaults. Tests that print dates through these
// conventions with an empty format therefore rely on the default date form being day first.
FormatConventions brazil() {
    FormatConventions conventions;
    conventions.decimalSeparator = QLatin1Char(',');
    conventions.thousandSeparator = QLatin1Char('.');
    return conventions;
}

// The format is written the same way for both outputs: a point marks the decimals and a comma the
// grouping, whatever characters the conventions then print in their place.
struct NumberCase {
    double value;
    const char* format;
    const char* brazil;
    const char* english;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type it prints.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.value << " as " << c.format;
}

class NumberFormatTest : public testing::TestWithParam<NumberCase> {};

// The format and the expected texts go through fromUtf8, so a row may hold characters beyond
// ASCII.
TEST_P(NumberFormatTest, PrintsWithTheWorkstationSeparators) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(ValueFormatter(brazil()).formatNumber(c.value, QString::fromUtf8(c.format)),
              QString::fromUtf8(c.brazil));
    EXPECT_EQ(ValueFormatter(FormatConventions()).formatNumber(c.value, QString::fromUtf8(c.format)),
              QString::fromUtf8(c.english));
}

// The rows pin the edges of the format language. With "#.##" 0.25 prints as ",25", since # adds no
// leading zero, while "000" pads 7 to 007. "0.0#" gives 2,5 for 2.5 but rounds 2.567 to 2,57. A
// value that rounds to zero loses its sign, so -0.001 prints as 0,00. A second section replaces
// the minus by its own signs, giving (2,00) for -2, and a third is taken for zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberFormatTest,
    testing::Values(NumberCase{1234.5, "#,0.00;-#,0.00", "1.234,50", "1,234.50"},
                    NumberCase{-1234567.891, "#,0.00;-#,0.00", "-1.234.567,89", "-1,234,567.89"},
                    NumberCase{0.0, "#,0.00;-#,0.00", "0,00", "0.00"},
                    NumberCase{5.8, "#,0.00;-#,0.00", "5,80", "5.80"},
                    NumberCase{-0.001, "#,0.00", "0,00", "0.00"}, NumberCase{-3.5, "0.0", "-3,5", "-3.5"},
                    NumberCase{0.25, "#.##", ",25", ".25"}, NumberCase{7.0, "000", "007", "007"},
                    NumberCase{2.5, "0.0#", "2,5", "2.5"}, NumberCase{2.567, "0.0#", "2,57", "2.57"},
                    NumberCase{12.0, "'pH '0.0", "pH 12,0", "pH 12.0"},
                    NumberCase{0.0, "0.00;(0.00);'zero'", "zero", "zero"},
                    // The general total: whole, no grouping.
                    NumberCase{0.0, "0", "0", "0"}, NumberCase{12345.0, "0", "12345", "12345"},
                    NumberCase{-7.0, "0", "-7", "-7"}, NumberCase{-2.0, "0.00;(0.00)", "(2,00)", "(2.00)"},
                    NumberCase{1000.0, "#,##0", "1.000", "1,000"}),
    r10::test::RowName());

struct DateCase {
    const char* format;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.format;
}

class DateFormatTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateFormatTest, PrintsTheElements) {
    // Day, month, hour, minute and second are single digits and all different, so missing padding
    // or swapped elements show: d gives 5, dd gives 05, and zzz pads 45 milliseconds to 045.
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    EXPECT_EQ(
        ValueFormatter(FormatConventions()).formatDateTime(moment, QString::fromUtf8(GetParam().format)),
        QString::fromUtf8(GetParam().expected));
}

// The letters mm depend on what stands before them: after dd/ they are the month, 03, and after
// hh: they are the minute, 08, just as nn is. Upper-case letters mean the same as lower-case ones,
// and quoted text is copied as it stands.
INSTANTIATE_TEST_SUITE_P(Formats, DateFormatTest,
                         testing::Values(DateCase{"dd/mm/yyyy", "05/03/2024"},
                                         DateCase{"dd/mm/yyyy hh:nn:ss", "05/03/2024 07:08:09"},
                                         DateCase{"d/m/yy", "5/3/24"}, DateCase{"hh:mm", "07:08"},
                                         DateCase{"DD/MM/YYYY", "05/03/2024"}, DateCase{"'dia' d", "dia 5"},
                                         DateCase{"hh:nn:ss.zzz", "07:08:09.045"}),
                         r10::test::RowName());

TEST(ValueFormatter, DefaultTextFormsFollowTheSettings) {
    const ValueFormatter formatter(brazil());
    EXPECT_EQ(formatter.format(QVariant(2.5), QString()), QStringLiteral("2,5"));
    // Without a format a whole number is not grouped, even though the conventions name a thousand
    // separator.
    EXPECT_EQ(formatter.format(QVariant(qlonglong(1234567)), QString()), QStringLiteral("1234567"));
    // A time of exactly midnight is left out of the default form; the next check shows that other
    // times print down to the second.
    EXPECT_EQ(formatter.format(QDateTime(QDate(2024, 12, 31), QTime(0, 0)), QString()),
              QStringLiteral("31/12/2024"));
    EXPECT_EQ(formatter.format(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 1)), QString()),
              QStringLiteral("31/12/2024 23:05:01"));
    EXPECT_EQ(formatter.format(QVariant(QStringLiteral("Câmara 7")), QString()), QStringLiteral("Câmara 7"));
    // A null variant prints as empty text even with a numeric format. It must not turn into 0,00,
    // which would read as a measured value.
    EXPECT_EQ(formatter.format(QVariant(QMetaType::fromType<double>()), QStringLiteral("#,0.00")), QString());
}

struct RememberedCase {
    const char* name;
    QVariant value;
    const char* format;
    const char* expected;
};

// One formatter prints every field of a run, each with its own display format: a number printed before in
// another format, by default or as a nearby value must not lend its text to the next field, in either order.
TEST(ValueFormatter, EachFieldPrintsInItsOwnFormatWhateverWasPrintedBefore) {
    // Neighbouring rows mostly share the value and change the format, or nearly share the value.
    // 5.83 and 5.83000000000001 must stay apart, so the default form has to keep enough digits to
    // tell them from each other.
    std::vector<RememberedCase> rows{
        {"pH with two decimals", 5.83, "0.00", "5,83"},
        {"same pH by default", 5.83, "", "5,83"},
        {"same pH with one decimal", 5.83, "0.0", "5,8"},
        {"same pH whole", 5.83, "0", "6"},
        {"same pH as a label", 5.83, "'pH '0.00", "pH 5,83"},
        {"pH a hair above", 5.83000000000001, "", "5,83000000000001"},
        {"same pH as a float", QVariant(5.5f), "", "5,5"},
        {"weight grouped", 1234.5, "#,0.00", "1.234,50"},
        {"weight ungrouped", 1234.5, "0.00", "1234,50"},
        {"count by default", QVariant(qlonglong(1234)), "", "1234"},
        {"same count grouped", QVariant(qlonglong(1234)), "#,0", "1.234"},
        {"zero by default", 0.0, "", "0"},
        {"zero in its own section", 0.0, "0.00;(0.00);'zero'", "zero"},
        {"negative in its own section", -2.0, "0.00;(0.00)", "(2,00)"},
        {"negative in the positive section", -2.0, "0.00", "-2,00"},
    };
    // One formatter serves both passes, so anything it keeps from an earlier call is still there
    // for the later ones.
    const ValueFormatter formatter(brazil());
    for (int pass = 0; pass < 2; ++pass) {
        for (const RememberedCase& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(formatter.format(row.value, QString::fromUtf8(row.format)).toStdString(), row.expected);
        }
        // The second pass runs backwards, so the row that came after its neighbour now comes
        // before it.
        std::reverse(rows.begin(), rows.end());
    }
}

// Days whose local midnight does not exist on a workstation set to the zone: summer time began then.
struct MidnightCase {
    const char* zone;
    QDate date;
    const char* dateText;
};

void PrintTo(const MidnightCase& c, std::ostream* out) {
    *out << c.zone << " " << c.dateText;
}

class MissingMidnightTest : public testing::TestWithParam<MidnightCase> {};

TEST_P(MissingMidnightTest, ADatePrintsAsItsMidnight) {
    // Declared ahead of the formatter, so the zone is set before the formatter is built and
    // outlives it.
    const r10::test::LocalTimeZone zone(GetParam().zone);
    const ValueFormatter formatter(brazil());
    const std::string day = GetParam().dateText;
    // The value is a QDate without a time. Turned into a local date-time it would have no valid
    // 00:00, because the clock jumps from there to 01:00, yet the text must still say 00:00.
    EXPECT_EQ(formatter.format(GetParam().date, QStringLiteral("dd/mm/yyyy hh:nn")).toStdString(),
              day + " 00:00");
    // The default form must also take the time as midnight and leave it out, rather than print a
    // shifted hour.
    EXPECT_EQ(formatter.format(GetParam().date, QString()).toStdString(), day);
}

INSTANTIATE_TEST_SUITE_P(Zones, MissingMidnightTest,
                         testing::Values(MidnightCase{"America/Sao_Paulo", QDate(2018, 11, 4), "04/11/2018"},
                                         MidnightCase{"America/Santiago", QDate(2026, 9, 6), "06/09/2026"}),
                         r10::test::RowName());

TEST(ValueFormatter, TakesTheSeparatorsOfTheWorkstationsLocale) {
    const ValueFormatter brazilian(
        FormatConventions::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    EXPECT_EQ(brazilian.formatNumber(1234.5, QStringLiteral("#,0.00;-#,0.00")), QStringLiteral("1.234,50"));
    // Qt writes the month of a date pattern as MM; the conventions hold the pattern in the
    // lower-case notation of the report formats.
    EXPECT_EQ(brazilian.conventions().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    const ValueFormatter american(
        FormatConventions::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(american.formatNumber(1234.5, QStringLiteral("#,0.00;-#,0.00")), QStringLiteral("1,234.50"));
}

TEST(ValueFormatter, RefusesWhatItCannotPrintFaithfully) {
    const ValueFormatter formatter(FormatConventions{});
    // Each row but the last pairs a printable value with a format that is refused: an exponent, a
    // gap between digits, a second decimal point, an unclosed quote, a fourth section, an unknown
    // letter and a year of three letters. The null QTime does no harm, as QDateTime takes it as
    // midnight. In the last row the value is at fault: text under a numeric format is refused even
    // when it reads as a number.
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QVariant(1.0), QStringLiteral("0.00E+00")},
        {QVariant(1.0), QStringLiteral("0 0")},
        {QVariant(1.0), QStringLiteral("0.0.0")},
        {QVariant(1.0), QStringLiteral("'open")},
        {QVariant(1.0), QStringLiteral("0;0;0;0")},
        {QVariant(QDateTime(QDate(2024, 1, 1), QTime())), QStringLiteral("dd/mm/yyyy q")},
        {QVariant(QDateTime(QDate(2024, 1, 1), QTime())), QStringLiteral("yyy")},
        {QVariant(QStringLiteral("12")), QStringLiteral("#,0.00")},
    };
    for (const auto& [value, format] : cases) {
        EXPECT_THROW(formatter.format(value, format), ReportError) << format.toStdString();
    }
}

}  // namespace
}  // namespace r10::report
