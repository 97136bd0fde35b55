// Text the dialect refuses: the Oracle code and the position of the offending token.
#include <gtest/gtest.h>

#include <string>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Parser.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// Feeds parseStatement text that it must refuse and compares the DatabaseError it throws. Two
// tables supply the Refused test, one with malformed text and one with forms answered by
// ORA-03001, and parseError turns the thrown exception into a value to inspect. Separate tests use
// the same helper to check message wording, the hiding of SET ROLE passwords and the limit on
// nesting, and the last one confirms that moderate nesting still parses.
struct ErrorCase {
    const char* text;
    const char* code;
    int line;
    // Counted from 1 in characters, not bytes: the ç after 'é' is at 35, though é takes two bytes
    // in UTF-8. An error at the end of the text points one past the last character, as 14 for the
    // 13 characters of SELECT a FROM.
    int column;
};

void PrintTo(const ErrorCase& row, std::ostream* out) {
    *out << row.text;
}

// Catches DatabaseError alone, so an exception of another type escapes and fails the calling test.
// When nothing is thrown it records a failure that does not stop the caller, then returns an error
// with an empty code.
DatabaseError parseError(std::string_view text) {
    try {
        parseStatement(text);
    } catch (const DatabaseError& error) {
        return error;
    }
    ADD_FAILURE() << "parsed without error: " << text;
    return DatabaseError("", "");
}

class Refused : public testing::TestWithParam<ErrorCase> {};

TEST_P(Refused, WithCodeAndPosition) {
    const ErrorCase& c = GetParam();
    const DatabaseError error = parseError(c.text);
    EXPECT_EQ(error.code(), c.code) << error.what();
    EXPECT_EQ(error.line(), c.line) << error.what();
    EXPECT_EQ(error.column(), c.column) << error.what();
}

// A plain statement takes no terminator, so the semicolon after SELECT a FROM t is itself refused
// at column 16, while a block must have one after END and rejects a following slash. Unclosed
// literals, quoted names and comments are reported where they open, not where the text ends. The
// code for a reserved word depends on its place: from as an alias gives ORA-00904, but after a dot
// ORA-01747.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Refused,
    testing::Values(
        ErrorCase{"", "ORA-00900", 1, 1}, ErrorCase{"FOO BAR", "ORA-00900", 1, 1},
        ErrorCase{"SELECT a FROM t;", "ORA-00911", 1, 16}, ErrorCase{"SELECT a; FROM t", "ORA-00911", 1, 9},
        ErrorCase{"SELECT a FROM t WHERE x = 'é' AND ç = 1", "ORA-00911", 1, 35},
        ErrorCase{"SELECT a FROM t WHERE x @ 1", "ORA-00911", 1, 25},
        ErrorCase{"SELECT a, FROM t", "ORA-00936", 1, 11},
        ErrorCase{"SELECT a\rFROM t\rWHERE", "ORA-00936", 3, 6},
        ErrorCase{"SELECT a, * FROM t", "ORA-00936", 1, 11},
        ErrorCase{"SELECT a FROM t WHERE a = ANY", "ORA-00936", 1, 27},
        ErrorCase{"SELECT a b c FROM t", "ORA-00923", 1, 12},
        ErrorCase{"SELECT * , a FROM t", "ORA-00923", 1, 10},
        ErrorCase{"SELECT a AS from FROM t", "ORA-00904", 1, 13},
        ErrorCase{"SELECT t.from FROM t", "ORA-01747", 1, 10},
        ErrorCase{"SELECT a FROM t WHERE (a = 1", "ORA-00907", 1, 29},
        ErrorCase{"SELECT COUNT(DISTINCT a b) FROM t", "ORA-00907", 1, 25},
        ErrorCase{"(SELECT a FROM t ORDER BY a) UNION SELECT b FROM u", "ORA-00907", 1, 18},
        ErrorCase{"SELECT a FROM t\r\nORDER BY a b", "ORA-00933", 2, 12},
        ErrorCase{"SELECT a FROM t AS x", "ORA-00933", 1, 17},
        ErrorCase{"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY 1 UNION SELECT c FROM v", "ORA-00933",
                  1, 54},
        ErrorCase{"SELECT a FROM", "ORA-00903", 1, 14},
        ErrorCase{"SELECT a FROM t WHERE a IS 1", "ORA-00908", 1, 28},
        ErrorCase{"SELECT CASE WHEN a = 1 THEN 1 FROM t", "ORA-00905", 1, 31},
        ErrorCase{"SELECT a FROM t WHERE a BETWEEN 1 OR 2", "ORA-00905", 1, 35},
        ErrorCase{"SELECT a FROM t WHERE a IN 1", "ORA-00906", 1, 28},
        ErrorCase{"SELECT a FROM t GROUP a", "ORA-00924", 1, 23},
        ErrorCase{"SELECT 'abc FROM t", "ORA-01756", 1, 8}, ErrorCase{"SELECT a /* open", "ORA-01742", 1, 10},
        ErrorCase{"SELECT \"abc FROM t", "ORA-01740", 1, 8},
        ErrorCase{"SELECT \"\" FROM t", "ORA-01741", 1, 8},
        ErrorCase{"SELECT a FROM t WHERE b = : ", "ORA-01745", 1, 27},
        ErrorCase{"INSERT t VALUES (1)", "ORA-00925", 1, 8},
        ErrorCase{"INSERT INTO t (a, date) VALUES (1, 2)", "ORA-00904", 1, 19},
        ErrorCase{"INSERT INTO t (a) (1)", "ORA-00926", 1, 19},
        ErrorCase{"INSERT INTO t (a) VALUES 1", "ORA-00906", 1, 26},
        ErrorCase{"UPDATE t x a = 1", "ORA-00971", 1, 12}, ErrorCase{"UPDATE t SET a 1", "ORA-00927", 1, 16},
        ErrorCase{"UPDATE t SET x.a = 1", "ORA-00927", 1, 15},
        ErrorCase{"BEGIN QUIRA.SET_NLS_PARAMETERS; END", "ORA-06550", 1, 36},
        ErrorCase{"BEGIN QUIRA.SET_NLS_PARAMETERS END;", "ORA-06550", 1, 32},
        ErrorCase{"BEGIN p(1; END;", "ORA-06550", 1, 10}, ErrorCase{"BEGIN END;", "ORA-06550", 1, 7},
        ErrorCase{"BEGIN p; END;\n/", "ORA-06550", 2, 1},
        ErrorCase{"SET ROLE QUIRA_USER", "ORA-01979", 1, 20},
        ErrorCase{"SET ROLE QUIRA_USER IDENTIFIED BY 123", "ORA-00988", 1, 35},
        ErrorCase{"SET ROLE QUIRA_USER IDENTIFIED BY x;", "ORA-00911", 1, 36},
        ErrorCase{"SET ROLE QUIRA_USER IDENTIFIED secret", "ORA-00924", 1, 32}),
    r10::test::RowName());

// The position is that of the word or sign that gives the form away, which need not come first: :=
// at 9 in BEGIN x := 1, or the comma at 11 in a list of roles. LEFT directly after a table is
// reported at 17, so it must not be taken as the table's alias. The prefix has to differ from the
// one above, as both instantiate the same suite.
INSTANTIATE_TEST_SUITE_P(
    Unimplemented, Refused,
    testing::Values(ErrorCase{"SELECT a FROM t JOIN u ON t.x = u.x", "ORA-03001", 1, 17},
                    ErrorCase{"SELECT a FROM t x LEFT OUTER JOIN u ON 1 = 1", "ORA-03001", 1, 19},
                    ErrorCase{"SELECT a FROM t LEFT JOIN u ON 1 = 1", "ORA-03001", 1, 17},
                    ErrorCase{"SELECT a FROM t CROSS JOIN u", "ORA-03001", 1, 17},
                    ErrorCase{"SELECT a FROM t NATURAL JOIN u", "ORA-03001", 1, 17},
                    ErrorCase{"WITH x AS (SELECT 1 FROM dual) SELECT * FROM x", "ORA-03001", 1, 1},
                    ErrorCase{"SELECT a FROM t CONNECT BY PRIOR a = b", "ORA-03001", 1, 17},
                    ErrorCase{"SELECT a FROM t WHERE b = 1 START WITH a = 1", "ORA-03001", 1, 29},
                    ErrorCase{"SELECT a FROM t FOR UPDATE", "ORA-03001", 1, 17},
                    ErrorCase{"DELETE t WHERE a = 1 RETURNING a INTO :x", "ORA-03001", 1, 22},
                    ErrorCase{"UPDATE t SET a = 1 RETURNING a INTO :x", "ORA-03001", 1, 20},
                    ErrorCase{"MERGE INTO t USING u ON (1 = 1)", "ORA-03001", 1, 1},
                    ErrorCase{"SELECT * FROM t PIVOT (SUM(a) FOR b IN (1))", "ORA-03001", 1, 17},
                    ErrorCase{"SELECT SUM(a) OVER (ORDER BY b ROWS UNBOUNDED PRECEDING) FROM t", "ORA-03001",
                              1, 32},
                    ErrorCase{"SELECT SUM(a) OVER (ORDER BY b RANGE 1 PRECEDING) FROM t", "ORA-03001", 1, 32},
                    ErrorCase{"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b) FROM t", "ORA-03001", 1, 15},
                    ErrorCase{"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t", "ORA-03001", 1, 24},
                    ErrorCase{"SELECT a FROM t WHERE a = ANY (1, 2)", "ORA-03001", 1, 27},
                    ErrorCase{"SELECT q'[x]' FROM dual", "ORA-03001", 1, 8},
                    ErrorCase{"SELECT N'x' FROM dual", "ORA-03001", 1, 8},
                    ErrorCase{"BEGIN x := 1; END;", "ORA-03001", 1, 9},
                    ErrorCase{"BEGIN IF a THEN b; END IF; END;", "ORA-03001", 1, 7},
                    ErrorCase{"BEGIN p; LOOP p; END LOOP; END;", "ORA-03001", 1, 10},
                    ErrorCase{"BEGIN NULL; END;", "ORA-03001", 1, 7},
                    ErrorCase{"DECLARE x NUMBER; BEGIN NULL; END;", "ORA-03001", 1, 1},
                    ErrorCase{"CREATE TABLE t (a NUMBER)", "ORA-03001", 1, 1},
                    ErrorCase{"COMMIT", "ORA-03001", 1, 1},
                    ErrorCase{"SET TRANSACTION READ ONLY", "ORA-03001", 1, 5},
                    ErrorCase{"SET ROLE NONE", "ORA-03001", 1, 10},
                    ErrorCase{"SET ROLE a, b IDENTIFIED BY c", "ORA-03001", 1, 11}),
    r10::test::RowName());

TEST(ParserErrors, MessageNamesTheTokenFound) {
    // The token is quoted as written here, in lower case, whereas the invalid identifier message
    // below shows from in upper case.
    EXPECT_EQ(parseError("SELECT a FROM t\nORDER BY a b").message(),
              "SQL command not properly ended near \"b\"");
    EXPECT_EQ(parseError("SELECT a FROM t WHERE").message(), "missing expression at end of text");
    EXPECT_EQ(parseError("SELECT a AS from FROM t").message(), "\"FROM\": invalid identifier");
    EXPECT_EQ(parseError("SELECT a FROM t LEFT JOIN u ON 1 = 1").message(),
              "unimplemented feature: ANSI JOIN syntax");
    // The std::string makes this a comparison of contents; two char pointers would be compared by
    // address.
    EXPECT_EQ(parseError("SELECT a FROM t;").what(),
              std::string("ORA-00911: invalid character (line 1, column 16)"));
}

// A password must never reach an error message, whatever is wrong around it.
TEST(ParserErrors, SetRoleMessagesNeverQuoteThePassword) {
    // The password is in turn the token before the error, the offending token itself and the
    // inside of an unclosed literal. This matters because messages such as the one for ORA-00933
    // quote the token found.
    for (const char* text :
         {"SET ROLE QUIRA_USER IDENTIFIED BY s3cr3t extra", "SET ROLE QUIRA_USER s3cr3t",
          "SET ROLE QUIRA_USER IDENTIFIED BY 1s3cr3t", "SET ROLE QUIRA_USER IDENTIFIED BY s3cr3t;",
          "SET ROLE QUIRA_USER IDENTIFIED BY s3cr3t @", "SET ROLE QUIRA_USER IDENTIFIED BY 's3cr3t",
          "SET ROLE QUIRA_USER IDENTIFIED s3cr3t"}) {
        const DatabaseError error = parseError(text);
        EXPECT_EQ(std::string(error.what()).find("s3cr3t"), std::string::npos) << error.what();
    }
}

TEST(ParserErrors, DeepNestingIsRefusedNotOverflowed) {
    // Each parenthesis nests one level deeper, so the parser has to give up at a depth limit
    // before recursion exhausts the stack.
    const std::string nested =
        "SELECT " + std::string(20000, '(') + "1" + std::string(20000, ')') + " FROM dual";
    EXPECT_EQ(parseError(nested).code(), "ORA-03001");
    // Unary minus is a second way to nest. The blank in each piece is needed, as two adjacent
    // minus signs would open a line comment and hide the rest.
    std::string negated = "SELECT 1 FROM dual WHERE ";
    for (int i = 0; i < 20000; ++i) {
        negated += "- ";
    }
    EXPECT_EQ(parseError(negated + "1 = 1").code(), "ORA-03001");
    // The views are left unclosed. Expecting ORA-03001 and not ORA-00907 shows that the depth
    // limit is hit before the missing parentheses are.
    std::string views = "SELECT * FROM ";
    for (int i = 0; i < 5000; ++i) {
        views += "(SELECT * FROM ";
    }
    EXPECT_EQ(parseError(views + "dual").code(), "ORA-03001");
}

TEST(ParserErrors, NestingWithinTheLimitParses) {
    // Guards the other side of the limit: 150 parentheses must still parse, so the limit for them
    // lies between 150 and 20000.
    const std::string nested = "SELECT " + std::string(150, '(') + "1" + std::string(150, ')') + " FROM dual";
    EXPECT_NO_THROW(parseStatement(nested));
}

}  // namespace
}  // namespace plantdb::dialect
