/*
 * Runs one-line SELECT statements against an in-memory SQLite connection that carries the ora_
 * functions, and compares the single value, or the error text, with an expected Value. The fixture
 * owns both the connection and the SessionState whose address is given to registerBuiltins, so a
 * test can change the user or the language settings between registration and query and see the
 * effect. Table rows pair a statement with its expected result and run on the default session; the
 * two tests at the end alter the session first. Errors travel through the same path as results, as
 * text starting with "error: ", so a single equality check covers both.
 */
#include "plantdb/dialect/functions/Builtins.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include "tests/support/SqliteColumn.h"

#include <memory>
#include <ostream>

#include "plantdb/Value.h"
#include "tests/support/RowNames.h"

namespace plantdb {

// GoogleTest calls this to show a Value when a comparison fails. The kind is printed with the
// content because equality depends on both: integer 2 from ora_div(4, 2) and real 2.0 from
// ora_div(4.0, 2) are different Values, yet both would stream as a bare 2. The quotes around text
// make leading and trailing spaces visible, as in ' 05'.
void PrintTo(const Value& value, std::ostream* out) {
    std::visit(
        [out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches must be constexpr because the lambda is instantiated once per
            // alternative, and a discarded branch is not compiled. An alternative without a stream
            // operator can therefore still land in the last branch.
            if constexpr (std::is_same_v<T, Null>) {
                *out << "NULL";
            } else if constexpr (std::is_same_v<T, std::string>) {
                *out << "text '" << v << "'";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                *out << "integer " << v;
            } else if constexpr (std::is_same_v<T, double>) {
                *out << "real " << v;
            } else {
                *out << "other";
            }
        },
        value);
}

namespace dialect {
namespace {

// 15/12/2026 as a day count since 30/12/1899.
constexpr double kDecember15 = 46371;

// Deleter that lets unique_ptr own the connection. sqlite3_close refuses with SQLITE_BUSY while a
// prepared statement is still open, so statements have to be finalized before the fixture goes
// away; run() does that before it returns.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// An in-memory connection with the functions registered on a session that tests may change.
class BuiltinsTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a connection, its functions and its
    // session are never shared between table rows, and a changed setting cannot leak into another
    // test.
    void SetUp() override {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        db_.reset(raw);
        session_.user = "QUIRA_APP";
        // The fraction is the time of day: 0.25 of 24 hours is 06:00. The ora_sysdate() row
        // expects exactly this value, so the test does not depend on the real clock.
        session_.statementTime = kDecember15 + 0.25;
        // The functions get the address of the member, not a snapshot, which is why assignments to
        // session_ made later in a test body still reach them.
        registerBuiltins(db_.get(), &session_);
    }

    // The single value of a one-row, one-column SELECT; the statement's error text when it fails.
    Value run(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        // Mistakes SQLite finds while compiling end here, such as the wrong argument count in
        // ora_substr('abc'). No statement exists in that case, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            return std::string("error: ") + sqlite3_errmsg(db_.get());
        }
        // Finalizes on both return paths below. The returned Value is built before this local is
        // destroyed, so the column and the error message are read while the statement still
        // exists.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        // Errors raised by the functions themselves, such as a zero divisor, show up at this step.
        // Anything but a row takes the error branch, including a SELECT that yields no rows; rows
        // after the first are never fetched.
        if (sqlite3_step(raw) != SQLITE_ROW) {
            return std::string("error: ") + sqlite3_errmsg(db_.get());
        }
        return r10::test::columnValue(raw, 0);
    }

    // Declared before db_ because members are destroyed in reverse order: the connection closes
    // first, so the pointer its functions hold stays valid for as long as the connection exists.
    SessionState session_;

private:
    std::unique_ptr<sqlite3, CloseDatabase> db_;
};

// One table row. The expected Value fixes the type as well as the content, so a row fails if a
// function returns real 5.0 where integer(5) is written.
struct SqlCase {
    const char* sql;
    Value expected;
};

// Shows the statement as the parameter of a failing test; GoogleTest would otherwise dump the raw
// bytes of the struct.
void PrintTo(const SqlCase& c, std::ostream* out) {
    *out << c.sql;
}

// Builds the std::string explicitly, so the choice of the text alternative is not left to
// conversions from a character pointer.
Value text(const char* s) {
    return std::string(s);
}
// The parameter type turns an int literal such as 2 into std::int64_t, which selects the integer
// alternative rather than the double one. Expected reals are written bare in the tables, as 2.0 or
// 3.5.
Value integer(std::int64_t i) {
    return i;
}
// Also the expected result wherever text comes out empty: ora_concat('', '') and ora_trim('   ')
// must give NULL, not text("").
const Value kNull = Null{};

// Adds a SqlCase parameter to the fixture. The suites below all instantiate this one class under
// different prefixes, so a new row needs no new test body.
class BuiltinsRowTest : public BuiltinsTest, public testing::WithParamInterface<SqlCase> {};

// Rows run on a fresh session: NLS_DATE_FORMAT 'DD-MON-RR', decimal '.', group ','.
TEST_P(BuiltinsRowTest, Selects) {
    EXPECT_EQ(run(GetParam().sql), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Concat, BuiltinsRowTest,
                         testing::Values(SqlCase{"SELECT ora_concat(NULL, NULL)", kNull},
                                         SqlCase{"SELECT ora_concat('', '')", kNull},
                                         SqlCase{"SELECT ora_concat('a', NULL, 'b')", text("ab")},
                                         SqlCase{"SELECT ora_concat(NULL, 'b')", text("b")},
                                         SqlCase{"SELECT ora_concat('x', 125)", text("x125")},
                                         SqlCase{"SELECT ora_concat(7.5)", text("7.5")},
                                         SqlCase{"SELECT ora_concat(0.5, '|', -0.5)", text(".5|-.5")},
                                         SqlCase{"SELECT ora_concat(1e20)", text("100000000000000000000")},
                                         SqlCase{"SELECT ora_concat(0.1 + 0.2)", text(".3")},
                                         SqlCase{"SELECT ora_concat(2.0)", text("2")},
                                         SqlCase{"SELECT ora_concat(x'41')",
                                                 text("error: ORA-00932: inconsistent datatypes: expected "
                                                      "CHAR got BLOB")}),
                         r10::test::RowName());

// Two integers give an integer only when the division is exact: 4 / 2 is integer 2, but 7 / 2 is
// 3.5. A real operand keeps the result real, so 4.0 / 2 is 2.0. The smallest 64-bit integer
// divided by -1 is 2^63, one more than the type can hold, so it must come back as a real. Dividing
// 0.1 + 0.2 by 1 must keep the exact double, without the rounding seen in ora_concat.
INSTANTIATE_TEST_SUITE_P(
    Div, BuiltinsRowTest,
    testing::Values(SqlCase{"SELECT ora_div(7, 2)", 3.5}, SqlCase{"SELECT ora_div(4, 2)", integer(2)},
                    SqlCase{"SELECT ora_div(-9, 3)", integer(-3)}, SqlCase{"SELECT ora_div(4.0, 2)", 2.0},
                    SqlCase{"SELECT ora_div(0.1 + 0.2, 1)", 0.1 + 0.2},
                    SqlCase{"SELECT ora_div('7', 2)", 3.5}, SqlCase{"SELECT ora_div(NULL, 2)", kNull},
                    SqlCase{"SELECT ora_div(2, NULL)", kNull},
                    SqlCase{"SELECT ora_div(-9223372036854775808, -1)", 9223372036854775808.0},
                    SqlCase{"SELECT ora_div(1, 0)", text("error: ORA-01476: divisor is equal to zero")},
                    SqlCase{"SELECT ora_div(1.5, 0.0)", text("error: ORA-01476: divisor is equal to zero")},
                    SqlCase{"SELECT ora_div('x', 2)", text("error: ORA-01722: invalid number")}),
    r10::test::RowName());

// Text that denotes a whole number becomes an integer even in exponent form: ' -1.5E2 ' loses its
// blanks and gives integer -150. A whole number too large for 64 bits falls back to a real. '1,5'
// is refused because the decimal character of the fresh session is the point.
INSTANTIATE_TEST_SUITE_P(
    AsNumber, BuiltinsRowTest,
    testing::Values(SqlCase{"SELECT ora_as_number('101')", integer(101)},
                    SqlCase{"SELECT ora_as_number(' -1.5E2 ')", integer(-150)},
                    SqlCase{"SELECT ora_as_number('.25')", 0.25},
                    SqlCase{"SELECT ora_as_number(7)", integer(7)}, SqlCase{"SELECT ora_as_number(2.5)", 2.5},
                    SqlCase{"SELECT ora_as_number(NULL)", kNull}, SqlCase{"SELECT ora_as_number('')", kNull},
                    SqlCase{"SELECT ora_as_number('123456789012345678901')", 123456789012345678901.0},
                    SqlCase{"SELECT ora_as_number('1,5')", text("error: ORA-01722: invalid number")},
                    SqlCase{"SELECT ora_as_number('x')", text("error: ORA-01722: invalid number")},
                    SqlCase{"SELECT ora_as_number(x'41')",
                            text("error: ORA-00932: inconsistent datatypes: expected NUMBER got BLOB")}),
    r10::test::RowName());

// Oracle's NUMBER holds magnitudes below 10^126 and its DATE the years 1 to 9999 here: a result
// beyond raises, where SQLite would give infinity, NULL, or a date no calendar shows.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT ora_sum('+', 2, 3)", integer(5)}, SqlCase{"SELECT ora_sum('-', '7', 2)", integer(5)},
        SqlCase{"SELECT ora_sum('-+-', 10, 3, 2, 1)", integer(8)}, SqlCase{"SELECT ora_mul(2.5, 2)", 5.0},
        SqlCase{"SELECT ora_mul(2, 3, 4)", integer(24)}, SqlCase{"SELECT ora_sum('+', NULL, 2)", kNull},
        SqlCase{"SELECT ora_mul(2, 3, NULL)", kNull},
        SqlCase{"SELECT ora_sum('+', 9223372036854775807, 1)", 9223372036854775808.0},
        SqlCase{"SELECT ora_sum('+-', 9223372036854775807, 1, 1)", 9223372036854775807.0},
        SqlCase{"SELECT ora_mul(-9223372036854775807, 2)", -18446744073709551614.0},
        SqlCase{"SELECT ora_mul(1e300, 1e300)", text("error: ORA-01426: numeric overflow")},
        SqlCase{"SELECT ora_sum('+', 9e125, 9e125)", text("error: ORA-01426: numeric overflow")},
        // Every partial result is checked, as Oracle computes the chain step by step.
        SqlCase{"SELECT ora_sum('+-', 9e125, 9e125, 9e125)", text("error: ORA-01426: numeric overflow")},
        SqlCase{"SELECT ora_mul(1e100, 1e100, 0)", text("error: ORA-01426: numeric overflow")},
        SqlCase{"SELECT ora_sum('-', ora_mul(1e200, 1e200), 1)", text("error: ORA-01426: numeric overflow")},
        SqlCase{"SELECT ora_div(1e100, 1e-100)", text("error: ORA-01426: numeric overflow")},
        SqlCase{"SELECT ora_sum('+', 'x', 1)", text("error: ORA-01722: invalid number")},
        SqlCase{"SELECT ora_sum('+', NULL, 'x')", text("error: ORA-01722: invalid number")},
        SqlCase{"SELECT ora_date_sum('+', 46371, 1)", 46372.0},
        SqlCase{"SELECT ora_date_sum('-', 46371.5, 0.5)", 46371.0},
        SqlCase{"SELECT ora_date_sum('+-+', 46371, 1, 3, 2)", 46371.0},
        SqlCase{"SELECT ora_date_sum('+', 46371, 1e300)",
                text("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0")},
        SqlCase{"SELECT ora_date_sum('+', 2958465, 1)",
                text("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0")},
        SqlCase{"SELECT ora_date_sum('+-', 2958465, 1, 1)",
                text("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0")},
        SqlCase{"SELECT ora_date_sum('-', 1, 700000)",
                text("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0")},
        // The translator writes one sign per operand after the first.
        SqlCase{"SELECT ora_sum('+', 1, 2, 3)",
                text("error: a sum needs one sign, + or -, per operand after the first")},
        SqlCase{"SELECT ora_sum('*', 1, 2)",
                text("error: a sum needs one sign, + or -, per operand after the first")},
        SqlCase{"SELECT ora_mul(1)", text("error: a product needs two operands or more")},
        SqlCase{"SELECT ora_as_date(-1e300)",
                text("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0")}),
    r10::test::RowName());

// Positions count characters, not bytes, so 'Câmara' from 2 for 3 gives 'âma' although â takes two
// bytes in UTF-8. Start 0 behaves as 1, and a negative start counts from the end: -3 in 'abcdef'
// begins at d. Fractions are cut off, so 2.9 and 2.9 mean 2 and 2, giving 'bc'. A start beyond
// either end gives NULL instead of being clamped, as -4 does on 'abc'. Numbers are converted to
// text first, which makes the first character of 0.5 the point.
INSTANTIATE_TEST_SUITE_P(
    Substr, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT ora_substr('Câmara', 2, 3)", text("âma")},
        SqlCase{"SELECT ora_substr('Inspeção', -3)", text("ção")},
        SqlCase{"SELECT ora_substr('abc', 0, 2)", text("ab")},
        SqlCase{"SELECT ora_substr('abc', 1, 2)", text("ab")},
        SqlCase{"SELECT ora_substr('abcdef', -3)", text("def")},
        SqlCase{"SELECT ora_substr('abcdef', -3, 2)", text("de")},
        SqlCase{"SELECT ora_substr('abcdef', 2.9, 2.9)", text("bc")},
        SqlCase{"SELECT ora_substr('abc', 1, 100)", text("abc")},
        SqlCase{"SELECT ora_substr(12345, 2, 2)", text("23")},
        SqlCase{"SELECT ora_substr(0.5, 1, 1)", text(".")}, SqlCase{"SELECT ora_substr('abc', 2, 0)", kNull},
        SqlCase{"SELECT ora_substr('abc', 4)", kNull}, SqlCase{"SELECT ora_substr('abc', -4)", kNull},
        SqlCase{"SELECT ora_substr(NULL, 1)", kNull}, SqlCase{"SELECT ora_substr('abc', 1, NULL)", kNull},
        SqlCase{"SELECT ora_substr('abc')",
                text("error: wrong number of arguments to function ora_substr()")}),
    r10::test::RowName());

// Without FM the result keeps a leading blank for the sign, hence ' 05' for the value 5. G and D
// stand for the session's group and decimal characters. Surplus decimals are rounded, 26.505 to
// 26.51. Text passes through unchanged when no format is given, but must be a number when there is
// one. A NULL format gives NULL and does not count as an omitted one.
INSTANTIATE_TEST_SUITE_P(
    ToChar, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT ora_to_char(5.8, 'FM999G999G999D90')", text("5.80")},
        SqlCase{"SELECT ora_to_char(1234.5, 'FM999G999G999D90')", text("1,234.50")},
        SqlCase{"SELECT ora_to_char(5, '00')", text(" 05")},
        SqlCase{"SELECT ora_to_char('26.505', 'FM999900D00')", text("26.51")},
        SqlCase{"SELECT ora_to_char(125)", text("125")}, SqlCase{"SELECT ora_to_char(0.5)", text(".5")},
        SqlCase{"SELECT ora_to_char('abc')", text("abc")}, SqlCase{"SELECT ora_to_char('')", kNull},
        SqlCase{"SELECT ora_to_char(NULL, '99')", kNull}, SqlCase{"SELECT ora_to_char(5, NULL)", kNull},
        SqlCase{"SELECT ora_to_char('abc', '999')", text("error: ORA-01722: invalid number")},
        SqlCase{"SELECT ora_to_char(5, '99X')", text("error: ORA-01481: invalid number format model")}),
    r10::test::RowName());

// Where no format is passed, text is read and written in the session's format; month names are
// accepted in either case. Text given to ora_date_to_char is first read that way and then written
// in the requested format, so '15-DEC-26' becomes 15/12/2026. Input left over after the format
// ends is an error. ora_as_date keeps a number's type, integer 46371 staying an integer, while
// ora_to_date returns a real.
INSTANTIATE_TEST_SUITE_P(
    Dates, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT ora_date_to_char(46371.5)", text("15-DEC-26")},
        SqlCase{"SELECT ora_date_to_char(46371.5, 'DD/MM/YYYY HH24:MI')", text("15/12/2026 12:00")},
        SqlCase{"SELECT ora_date_to_char('15-DEC-26', 'DD/MM/YYYY')", text("15/12/2026")},
        SqlCase{"SELECT ora_date_to_char(NULL)", kNull},
        SqlCase{"SELECT ora_date_to_char(46371, NULL)", kNull},
        SqlCase{"SELECT ora_to_date('15/12/2026', 'DD/MM/YYYY')", kDecember15},
        SqlCase{"SELECT ora_to_date('15-dec-26')", kDecember15},
        SqlCase{"SELECT ora_to_date('15/12/2026 06:00', 'DD/MM/YYYY HH24:MI')", kDecember15 + 0.25},
        SqlCase{"SELECT ora_to_date(NULL, 'DD/MM/YYYY')", kNull},
        SqlCase{"SELECT ora_to_date('15-DEC-26 10:00')",
                text("error: ORA-01830: date format picture ends before converting entire input "
                     "string")},
        SqlCase{"SELECT ora_as_date('15-DEC-26')", kDecember15},
        SqlCase{"SELECT ora_as_date(46371)", integer(46371)}, SqlCase{"SELECT ora_as_date(46371.5)", 46371.5},
        SqlCase{"SELECT ora_as_date(NULL)", kNull}, SqlCase{"SELECT ora_as_date('')", kNull},
        SqlCase{"SELECT ora_as_date('15/12/2026')", text("error: ORA-01843: not a valid month")},
        SqlCase{"SELECT ora_sysdate()", kDecember15 + 0.25}),
    r10::test::RowName());

// Case mapping covers accented letters. Trimming removes blanks only, so a leading tab stays. In
// ora_replace a NULL search leaves the text alone, while a NULL or missing replacement deletes the
// matches. Matches do not overlap: in 'aaa' the first 'aa' becomes 'b' and the search resumes at
// the third letter, giving 'ba'. The LIKE rows expect a case-sensitive match on this connection,
// where SQLite by default ignores the case of ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    Text, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT ora_upper('ação')", text("AÇÃO")}, SqlCase{"SELECT ora_lower('AÇÃO')", text("ação")},
        SqlCase{"SELECT ora_upper(NULL)", kNull}, SqlCase{"SELECT ora_trim('  a b  ')", text("a b")},
        SqlCase{"SELECT ora_ltrim('  a b  ')", text("a b  ")},
        SqlCase{"SELECT ora_rtrim('  a b  ')", text("  a b")}, SqlCase{"SELECT ora_trim('   ')", kNull},
        SqlCase{"SELECT ora_trim(char(9) || 'a')", text("\ta")},
        SqlCase{"SELECT ora_replace('26,50', ',', ':')", text("26:50")},
        SqlCase{"SELECT ora_replace('abc', NULL)", text("abc")},
        SqlCase{"SELECT ora_replace('abc', NULL, 'x')", text("abc")},
        SqlCase{"SELECT ora_replace('abcb', 'b', NULL)", text("ac")},
        SqlCase{"SELECT ora_replace('abcb', 'b')", text("ac")},
        SqlCase{"SELECT ora_replace(NULL, 'a', 'b')", kNull}, SqlCase{"SELECT ora_replace('aa', 'a')", kNull},
        SqlCase{"SELECT ora_replace('ação', 'ç', 'c')", text("acão")},
        SqlCase{"SELECT ora_replace('aaa', 'aa', 'b')", text("ba")},
        SqlCase{"SELECT ora_length('Câmara')", integer(6)}, SqlCase{"SELECT ora_length(125)", integer(3)},
        SqlCase{"SELECT ora_length('')", kNull}, SqlCase{"SELECT ora_user()", text("QUIRA_APP")},
        SqlCase{"SELECT 'abc' LIKE 'A%'", integer(0)}, SqlCase{"SELECT 'abc' LIKE 'a%'", integer(1)}),
    r10::test::RowName());

// printf('%.*c', n, 'x') is n times 'x': text at and just past Oracle's limit of 4000 bytes.
INSTANTIATE_TEST_SUITE_P(
    TextLimit, BuiltinsRowTest,
    testing::Values(
        SqlCase{"SELECT length(ora_concat(printf('%.*c', 3999, 'x'), 'y'))", integer(4000)},
        SqlCase{"SELECT ora_concat(printf('%.*c', 3999, 'x'), 'yz')",
                text("error: ORA-01489: result of string concatenation is too long")},
        SqlCase{"SELECT ora_concat(printf('%.*c', 3998, 'x'), 125)",
                text("error: ORA-01489: result of string concatenation is too long")},
        SqlCase{"SELECT length(ora_replace(printf('%.*c', 2000, 'x'), 'x', 'yy'))", integer(4000)},
        SqlCase{"SELECT ora_replace(printf('%.*c', 2001, 'x'), 'x', 'yy')",
                text("error: ORA-01489: result of string concatenation is too long")},
        SqlCase{"SELECT ora_replace(ora_replace(ora_replace(ora_replace(ora_replace(ora_replace("
                "ora_replace(ora_replace(ora_replace(printf('%.*c', 3000, 'x'), 'x', 'xxxxxxxxxx'), 'x', "
                "'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', "
                "'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx')",
                text("error: ORA-01489: result of string concatenation is too long")},
        SqlCase{"SELECT ora_to_char(printf('%.*c', 4001, 'x'))",
                text("error: ORA-01489: result of string concatenation is too long")},
        SqlCase{"SELECT ora_date_to_char(46371, replace(printf('%.*c', 500, 'x'), 'x', 'MONTH'))",
                text("error: ORA-01489: result of string concatenation is too long")}),
    r10::test::RowName());

// After the session's SET_NLS_PARAMETERS: dates read as dd/mm/yyyy, decimal ',' and group '.'.
TEST_F(BuiltinsTest, FollowsTheSessionsLanguageSettings) {
    // The functions are already registered here, so these rows also show that settings are looked
    // up when a query runs. Decimal and group characters swap places compared with a fresh
    // session.
    session_.nls = NlsSettings{"DD/MM/YYYY", ',', '.'};
    // The settings apply to reading as well as writing: '7,5' is now the number 7.5, whose half is
    // 3.75, and 7.25 becomes '7,25', whose text from position 2 is ',25'. The date '15/12/2026',
    // refused by ora_as_date in a fresh session, is accepted now.
    const SqlCase cases[] = {
        {"SELECT ora_concat(7.5)", text("7,5")},
        {"SELECT ora_concat(7)", text("7")},
        {"SELECT ora_to_char(1234.5, 'FM999G999G999D90')", text("1.234,50")},
        {"SELECT ora_replace(ora_to_char(26.5, 'FM999900D00'), ',', ':')", text("26:50")},
        {"SELECT ora_to_char('26,505', 'FM999900D00')", text("26,51")},
        {"SELECT ora_div('7,5', 2)", 3.75},
        {"SELECT ora_as_date('15/12/2026')", kDecember15},
        {"SELECT ora_date_to_char(46371)", text("15/12/2026")},
        {"SELECT ora_substr(7.25, 2)", text(",25")},
    };
    for (const SqlCase& c : cases) {
        // All cases share one test, so the statement is added to the message to tell which one
        // failed. EXPECT_EQ lets the remaining cases run after a failure.
        EXPECT_EQ(run(c.sql), c.expected) << c.sql;
    }
}

// An empty user name follows the same rule as other empty text and reads as NULL. It is cleared
// after registration, so ora_user() has to consult the session on the call.
TEST_F(BuiltinsTest, EmptyUserIsNull) {
    session_.user.clear();
    EXPECT_EQ(run("SELECT ora_user()"), kNull);
}

}  // namespace
}  // namespace dialect
}  // namespace plantdb
