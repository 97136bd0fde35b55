/*
 * Checks how date text is read and written under Oracle's format models. Reading is covered by one
 * table of accepted text, compared as calendar parts, and one of refused text, compared by Oracle
 * error code; writing goes from parts through a DateTime to text. parseDate receives the current
 * day as an argument, so missing elements and two-digit years resolve the same way whenever the
 * tests run.
 */
#include "plantdb/dialect/functions/DateFormat.h"

#include <gtest/gtest.h>

#include "plantdb/DatabaseError.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

using std::chrono::year;
using Parts = DateTime::Parts;

// A fixed "today" for the defaults and the RR century: 15 March 2026.
constexpr std::chrono::year_month_day kToday = year{2026} / 3 / 15;

// Rows that list only year, month and day leave the time fields at the defaults of Parts, which
// stand for midnight.
struct ParseCase {
    const char* text;
    const char* model;
    Parts expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.text << " with " << c.model;
}

class DateParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(DateParseTest, Reads) {
    const ParseCase& c = GetParam();
    // Comparing parts keeps the expectations in whole numbers. As a fraction of a day, 14:05:09
    // has no short decimal form to write in a table.
    EXPECT_EQ(parseDate(c.text, c.model, kToday).parts(), c.expected) << c.text << " / " << c.model;
}

// With today in 2026, RR reads 49 as 2049 and 50 as 1950, and it accepts four digits as well. MON
// also takes the full month name. Without separators, as in YYYYMMDD, each element takes its own
// width. AM or PM in the model only marks the place, and the text decides: "12:05 a.m." under PM
// is 00:05. On the 12-hour clock with no such mark, 12 counts as hour 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateParseTest,
    testing::Values(ParseCase{"15-DEC-26", "DD-MON-RR", {2026, 12, 15}},
                    ParseCase{"15-dec-1999", "DD-MON-RR", {1999, 12, 15}},
                    ParseCase{"15-Dec-49", "DD-MON-RR", {2049, 12, 15}},
                    ParseCase{"15-Dec-50", "DD-MON-RR", {1950, 12, 15}},
                    ParseCase{"15-DEC-26", "DD-MON-YY", {2026, 12, 15}},
                    ParseCase{"15-DEC-26", "DD-MON-RRRR", {2026, 12, 15}},
                    ParseCase{"15-DECEMBER-26", "DD-MON-RR", {2026, 12, 15}},
                    ParseCase{"December 15, 2026", "MONTH DD, YYYY", {2026, 12, 15}},
                    ParseCase{"15/12/2026", "DD/MM/YYYY", {2026, 12, 15}},
                    ParseCase{"1/2/2026", "DD/MM/YYYY", {2026, 2, 1}},
                    // Any punctuation or blanks in the text stand for a separator of the model.
                    ParseCase{"15.12.2026", "DD/MM/YYYY", {2026, 12, 15}},
                    ParseCase{"15 - 12 - 2026", "DD-MM-YYYY", {2026, 12, 15}},
                    ParseCase{"  15/12/2026  ", "DD/MM/YYYY", {2026, 12, 15}},
                    ParseCase{"20261215", "YYYYMMDD", {2026, 12, 15}},
                    ParseCase{"2026-12-15", "YYYY-MM-DD", {2026, 12, 15}},
                    ParseCase{"15/12/2026 14:05:09", "DD/MM/YYYY HH24:MI:SS", {2026, 12, 15, 14, 5, 9}},
                    ParseCase{"15/12/2026 02:05 PM", "DD/MM/YYYY HH:MI AM", {2026, 12, 15, 14, 5, 0}},
                    ParseCase{"15/12/2026 12:05 a.m.", "DD/MM/YYYY HH12:MI PM", {2026, 12, 15, 0, 5, 0}},
                    ParseCase{"15/12/2026 12:05", "DD/MM/YYYY HH:MI", {2026, 12, 15, 0, 5, 0}},
                    ParseCase{"29/02/2024", "DD/MM/YYYY", {2024, 2, 29}},
                    ParseCase{"15 de 12", "DD \"de\" MM", {2026, 12, 15}},
                    // Elements the model lacks: this year and month, day 1, midnight.
                    ParseCase{"10:30", "HH24:MI", {2026, 3, 1, 10, 30, 0}},
                    ParseCase{"2020", "YYYY", {2020, 3, 1}}),
    r10::test::RowName());

struct RoundYearCase {
    int twoDigits;
    int currentYear;
    int expected;
};

// RR goes by halves of a century, not by distance. When the current year ends in 00 to 49, years
// 50 to 99 fall in the previous century: 60 in 2030 gives 1960. When it ends in 50 to 99, years 0
// to 49 fall in the next one: 49 in 2050 gives 2149, although 2049 is only a year away.
TEST(DateFormatTest, RoundYearPicksTheNearestCentury) {
    const RoundYearCase cases[] = {
        {49, 2026, 2049}, {50, 2026, 1950}, {0, 2026, 2000},  {99, 2026, 1999},
        {10, 2075, 2110}, {60, 2075, 2060}, {49, 2050, 2149}, {60, 2030, 1960},
    };
    for (const RoundYearCase& c : cases) {
        // The number is not padded, so 0 is written as "01/01/0" and the table also covers a year
        // of one digit.
        const std::string text = "01/01/" + std::to_string(c.twoDigits);
        EXPECT_EQ(parseDate(text, "DD/MM/RR", year{c.currentYear} / 6 / 1).parts().year, c.expected)
            << c.twoDigits << " in " << c.currentYear;
    }
}

struct ErrorCase {
    const char* text;
    const char* model;
    const char* code;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.text << " with " << c.model;
}

class DateParseErrorTest : public testing::TestWithParam<ErrorCase> {};

// Reading without an exception counts as a failure, and a different exception type is not caught
// here, so gtest reports it. Only the code is compared; the message text just helps to explain a
// mismatch.
TEST_P(DateParseErrorTest, RefusesWithOraclesCode) {
    const ErrorCase& c = GetParam();
    try {
        parseDate(c.text, c.model, kToday);
        ADD_FAILURE() << c.text << " / " << c.model << " was read";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), c.code) << c.text << " / " << c.model << ": " << e.what();
    }
}

// The code depends on where reading stops. "20X6" yields the year 20 and leaves X6 over, hence
// ORA-01830, while "AB" has no digit to start with and gives ORA-01858. Day 32 is outside any
// month (ORA-01847), but 31/02 is only wrong for its month (ORA-01839). A trailing '.' counts as
// leftover input, though trailing blanks are accepted. MON and MM together name the month twice
// and are refused like a repeated DD.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateParseErrorTest,
    testing::Values(
        ErrorCase{"15/12/2026", "DD-MON-RR", "ORA-01843"}, ErrorCase{"15/13/2026", "DD/MM/YYYY", "ORA-01843"},
        ErrorCase{"15-DEC-26 10:00", "DD-MON-RR", "ORA-01830"},
        ErrorCase{"15/12/2026.", "DD/MM/YYYY", "ORA-01830"}, ErrorCase{"15-DEC", "DD-MON-RR", "ORA-01840"},
        ErrorCase{"15/12/", "DD/MM/YYYY", "ORA-01840"}, ErrorCase{"15-DEC-", "DD-MON-RR", "ORA-01840"},
        ErrorCase{"AB/12/2026", "DD/MM/YYYY", "ORA-01858"},
        ErrorCase{"15/12/20X6", "DD/MM/YYYY", "ORA-01830"},
        ErrorCase{"32/12/2026", "DD/MM/YYYY", "ORA-01847"},
        ErrorCase{"00/12/2026", "DD/MM/YYYY", "ORA-01847"},
        ErrorCase{"31/02/2026", "DD/MM/YYYY", "ORA-01839"},
        ErrorCase{"29/02/2026", "DD/MM/YYYY", "ORA-01839"},
        ErrorCase{"15/12/0000", "DD/MM/YYYY", "ORA-01841"},
        ErrorCase{"15/12/2026 24:00", "DD/MM/YYYY HH24:MI", "ORA-01850"},
        ErrorCase{"15/12/2026 13:00", "DD/MM/YYYY HH:MI", "ORA-01849"},
        ErrorCase{"15/12/2026 00:00", "DD/MM/YYYY HH12:MI", "ORA-01849"},
        ErrorCase{"15/12/2026 10:60", "DD/MM/YYYY HH24:MI", "ORA-01851"},
        ErrorCase{"10:00:60", "HH24:MI:SS", "ORA-01852"}, ErrorCase{"10:00 XM", "HH:MI AM", "ORA-01855"},
        ErrorCase{"10:00 PM", "HH24:MI AM", "ORA-01818"}, ErrorCase{"15 of 12", "DD \"de\" MM", "ORA-01861"},
        ErrorCase{"15/12/2026", "DD/MM/YYYY DD", "ORA-01810"},
        ErrorCase{"15/12/2026", "DD/MON/MM", "ORA-01810"}, ErrorCase{"15/12/2026", "DD/MM/YYYQ", "ORA-01821"},
        ErrorCase{"15/12/2026", "DD/MM/\"YYYY", "ORA-01821"}),
    r10::test::RowName());

struct FormatCase {
    Parts value;
    const char* model;
    const char* expected;
};

// Names follow the letter case of their element: MON, Mon and mon give DEC, Dec and dec. MONTH is
// padded with blanks to nine characters, the length of September, so May is followed by six blanks
// before the separator. The AM or PM element sets only the case, and the hour picks the word, so
// "pm" writes "am" at 00:05. YYYY pads the year 99 to 0099.
TEST(DateFormatTest, Writes) {
    const Parts afternoon{2026, 12, 15, 14, 5, 9};
    const Parts midnight{2026, 5, 3, 0, 5, 0};
    const FormatCase cases[] = {
        {afternoon, "DD/MM/YYYY HH24:MI:SS", "15/12/2026 14:05:09"},
        {afternoon, "DD-MON-RR", "15-DEC-26"},
        {afternoon, "Dd-Mon-yyyy", "15-Dec-2026"},
        {afternoon, "dd mon yy", "15 dec 26"},
        {afternoon, "MONTH", "DECEMBER "},
        {midnight, "Month DD", "May       03"},
        {afternoon, "HH:MI AM", "02:05 PM"},
        {midnight, "HH12:MI pm", "12:05 am"},
        {afternoon, "YYYY-MM-DD\"T\"HH24;RRRR", "2026-12-15T14;2026"},
        {Parts{99, 1, 2}, "DD/MM/YYYY", "02/01/0099"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatDate(DateTime::fromParts(c.value), c.model), c.expected) << c.model;
    }
}

TEST(DateFormatTest, WritingRefusesUnknownElementsAndDatesBeyondOraclesRange) {
    // Two values far outside any calendar, one on each side, and the first day after the permitted
    // range.
    const DateTime beyond[] = {DateTime{1e300}, DateTime{-1e300}, DateTime::fromParts(10000, 1, 1)};
    for (const DateTime value : beyond) {
        try {
            formatDate(value, "DD/MM/YYYY");
            ADD_FAILURE() << value.days;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), "ORA-01841");
        }
    }
    // The last second of the year 9999 must still be written. A time rounded up here would carry
    // into the year 10000.
    EXPECT_EQ(formatDate(DateTime::fromParts(9999, 12, 31, 23, 59, 59), "DD/MM/YYYY HH24:MI:SS"),
              "31/12/9999 23:59:59");
    // The date itself is valid, so the exception can only come from the unknown element Q.
    EXPECT_THROW(formatDate(DateTime{46371}, "DD/MM/YYYY Q"), DatabaseError);
}

}  // namespace
}  // namespace plantdb::dialect
