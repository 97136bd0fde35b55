// Rows of "Oracle text -> error code, line, column": what the dialect refuses, and where.
#include <gtest/gtest.h>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/Translator.h"
#include "tests/plantdb/dialect/TestCatalog.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// Checks the refusals of the translator: a row pairs an Oracle statement with the error code and
// the position that the thrown DatabaseError must carry. The rows reach the one test body through
// the parameterized fixture, and the instantiations below group them by the part of the language
// they break. Rows share the test catalog and nothing else, so a row can be added or moved without
// touching the others. Because the position is compared exactly, changing the spacing or the line
// breaks of a statement means recounting its line and column.
struct ErrorRow {
    const char* oracle;
    // The full code with its prefix. The same slip can have a different code in another place: an
    // unknown routine is ORA-00904 in a query but PLS-00201 when a block calls it.
    const char* code;
    // Counted from 1; a newline inside the statement starts the next line.
    int line;
    // Counted from 1 within its own line, blanks included: in the third line " WHERE NADA = 1" the
    // name NADA starts at 8. A qualified name is reported at its qualifier, so D.NADA in "SELECT
    // D.NADA" gives 8 and not 10.
    int column;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ErrorRow. Without it a failing row would be shown as the raw bytes of the struct instead of
// its statement.
void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.oracle;
}

// One fixture serves all the instantiations; their prefixes (Names, Values, Functions and so on)
// keep the test names apart, so a new group needs a prefix of its own.
class TranslationError : public ::testing::TestWithParam<ErrorRow> {};

// A row passes only if translate throws a DatabaseError and its code, line and column all agree.
TEST_P(TranslationError, IsRefusedWithItsPosition) {
    // An exception of another type is not caught here; it leaves the body and GoogleTest reports
    // the row as failed.
    try {
        const Translation translation = translate(GetParam().oracle, test::testCatalog());
        // Reached only when nothing was thrown. Without this failure, a statement that the dialect
        // wrongly accepts would pass unnoticed; the printed SQL shows what was made of it.
        ADD_FAILURE() << "translated into " << translation.sql;
    } catch (const DatabaseError& error) {
        // These are EXPECT checks, so one run shows a wrong code and a wrong position together,
        // with the error's message beside each.
        EXPECT_EQ(error.code(), GetParam().code) << error.what();
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
        EXPECT_EQ(error.column(), GetParam().column) << error.what();
    }
}

// An alias replaces the table's name, so DUAL.DUMMY is unknown once DUAL is called D, and a table
// needs its schema: CAMARA alone is not found. Repeated column names in an inline view are refused
// at the star or the name in the outer block that refers to them. In the last row CONNECT_BY, with
// its underscore, is a plain alias of DUAL; the refusal is for LEVEL, at column 37.
INSTANTIATE_TEST_SUITE_P(
    Names, TranslationError,
    ::testing::Values(
        ErrorRow{"SELECT DUMMY\n  FROM DUAL\n WHERE NADA = 1", "ORA-00904", 3, 8},
        ErrorRow{"SELECT D.NADA FROM DUAL D", "ORA-00904", 1, 8},
        ErrorRow{"SELECT X.* FROM DUAL", "ORA-00904", 1, 8},
        ErrorRow{"SELECT DUAL.DUMMY FROM DUAL D", "ORA-00904", 1, 8},
        ErrorRow{"SELECT DESCRICAO FROM QUIRA_MAT.CAMARA C, QUIRA_PEC.DESTINO_ABATE D", "ORA-00918", 1, 8},
        ErrorRow{"SELECT * FROM (SELECT DUMMY, DUMMY FROM DUAL)", "ORA-00918", 1, 8},
        ErrorRow{"SELECT X FROM (SELECT DUMMY X, DUMMY X FROM DUAL)", "ORA-00918", 1, 8},
        ErrorRow{"SELECT 1 FROM QUIRA_PEC.NADA", "ORA-00942", 1, 15},
        ErrorRow{"SELECT 1 FROM CAMARA", "ORA-00942", 1, 15},
        ErrorRow{"SELECT DUMMY D FROM DUAL ORDER BY D2", "ORA-00904", 1, 35},
        // An inline view does not see the blocks around it.
        ErrorRow{"SELECT 1 FROM DUAL A WHERE EXISTS (SELECT 1 FROM (SELECT 1 FROM DUAL WHERE A.DUMMY = 'X'))",
                 "ORA-00904", 1, 76},
        ErrorRow{"SELECT ROWNUM FROM DUAL", "ORA-03001", 1, 8},
        ErrorRow{"SELECT 1 FROM DUAL CONNECT_BY WHERE LEVEL = 1", "ORA-03001", 1, 37}),
    r10::test::RowName());

// A number literal beyond Oracle's NUMBER (magnitudes below 10^126) overflows. Text compared
// with both text and numbers in one list would need Oracle's pair-by-pair conversion.
INSTANTIATE_TEST_SUITE_P(
    Values, TranslationError,
    ::testing::Values(ErrorRow{"SELECT 1E400 X FROM DUAL", "ORA-01426", 1, 8},
                      ErrorRow{"SELECT 1\n  FROM DUAL WHERE 2 < -1E126", "ORA-01426", 2, 24},
                      ErrorRow{"SELECT 1 FROM DUAL WHERE DUMMY IN ('X', 1)", "ORA-03001", 1, 32},
                      ErrorRow{"SELECT 1 FROM DUAL WHERE :A BETWEEN 'a' AND 2", "ORA-03001", 1, 29}),
    r10::test::RowName());

// SET_EMPRESA exists in the catalog, as the block tests show, but as a procedure it is no function
// a query can call. Built-in functions with a wrong argument count give ORA-00909, catalog
// routines ORA-06553, and QUIRA.HORAS without parentheses counts as a call with no arguments. For
// nested aggregates the position is the inner one: in SUM(COUNT(*)) that is COUNT at column 12.
// The same COUNT in a WHERE has another code when it has an OVER clause.
INSTANTIATE_TEST_SUITE_P(
    Functions, TranslationError,
    ::testing::Values(ErrorRow{"SELECT FOO(1) X FROM DUAL", "ORA-00904", 1, 8},
                      ErrorRow{"SELECT QUIRA.NADA(1) X FROM DUAL", "ORA-00904", 1, 8},
                      ErrorRow{"SELECT quira.pkg_quira.set_empresa(1) X FROM DUAL", "ORA-00904", 1, 8},
                      ErrorRow{"SELECT SUBSTR('a') X FROM DUAL", "ORA-00909", 1, 8},
                      ErrorRow{"SELECT NVL(1, 2, 3) X FROM DUAL", "ORA-00909", 1, 8},
                      ErrorRow{"SELECT DECODE(1, 2) X FROM DUAL", "ORA-00909", 1, 8},
                      ErrorRow{"SELECT QUIRA.HORAS(1, 2) X FROM DUAL", "ORA-06553", 1, 8},
                      ErrorRow{"SELECT QUIRA.HORAS X FROM DUAL", "ORA-06553", 1, 8},
                      ErrorRow{"SELECT 1 FROM DUAL WHERE COUNT(*) > 0", "ORA-00934", 1, 26},
                      ErrorRow{"SELECT 1 FROM DUAL GROUP BY MAX(DUMMY)", "ORA-00934", 1, 29},
                      ErrorRow{"SELECT 1 FROM DUAL WHERE COUNT(*) OVER () > 0", "ORA-30483", 1, 26},
                      ErrorRow{"SELECT SUM(COUNT(*)) X FROM DUAL", "ORA-00934", 1, 12}),
    r10::test::RowName());

// SQLite would pick a value from some row of the group; Oracle refuses.
INSTANTIATE_TEST_SUITE_P(
    Grouping, TranslationError,
    ::testing::Values(
        ErrorRow{"SELECT SIGLA, COUNT(*) FROM QUIRA_PEC.DESTINO_ABATE", "ORA-00937", 1, 8},
        ErrorRow{"SELECT SIGLA, COUNT(*) FROM QUIRA_PEC.DESTINO_ABATE GROUP BY ATIVO", "ORA-00979", 1, 8},
        ErrorRow{"SELECT ATIVO FROM QUIRA_PEC.DESTINO_ABATE GROUP BY ATIVO HAVING PRIORIDADE > 1",
                 "ORA-00979", 1, 65},
        ErrorRow{"SELECT DISTINCT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE", "ORA-01791", 1,
                 61}),
    r10::test::RowName());

// A misplaced comparison is reported at its operator: in NVL(1 = 1, 2) the equals sign is at
// column 14. A sub-query with too many columns is reported at its own SELECT, after the opening
// parenthesis, hence 9 and 36.
INSTANTIATE_TEST_SUITE_P(
    Conditions, TranslationError,
    ::testing::Values(ErrorRow{"SELECT 1 FROM DUAL WHERE DUMMY", "ORA-00920", 1, 26},
                      ErrorRow{"SELECT NVL(1 = 1, 2) X FROM DUAL", "ORA-03001", 1, 14},
                      ErrorRow{"SELECT (SELECT 1, 2 FROM DUAL) X FROM DUAL", "ORA-00913", 1, 9},
                      ErrorRow{"SELECT 1 FROM DUAL WHERE DUMMY IN (SELECT DUMMY, 1 FROM DUAL)", "ORA-00913",
                               1, 36}),
    r10::test::RowName());

// The position is the marked column, as a rule. With marks on both sides of one comparison it is
// the second one, B.DUMMY at 58. When two tables are each optional to the other, no single mark is
// at fault, and the error points at the first table in the FROM list, column 15. A mark on a
// column of an enclosing block, A.DUMMY at 73, is refused because its table is not joined in that
// sub-query.
INSTANTIATE_TEST_SUITE_P(
    OuterJoins, TranslationError,
    ::testing::Values(
        ErrorRow{"SELECT 1 FROM DUAL A, DUAL B WHERE A.DUMMY (+) = B.DUMMY OR 1 = 1", "ORA-01719", 1, 36},
        ErrorRow{"SELECT 1 FROM DUAL A, DUAL B WHERE A.DUMMY (+) IN (B.DUMMY)", "ORA-01719", 1, 36},
        ErrorRow{"SELECT 1 FROM DUAL A, DUAL B, DUAL C WHERE A.DUMMY (+) = B.DUMMY (+)", "ORA-01468", 1, 58},
        ErrorRow{"SELECT DUMMY (+) FROM DUAL", "ORA-30563", 1, 8},
        ErrorRow{"SELECT 1 FROM DUAL WHERE SYSDATE (+) = SYSDATE", "ORA-30563", 1, 26},
        ErrorRow{"SELECT 1 FROM DUAL A WHERE EXISTS (SELECT 1 FROM DUAL B WHERE B.DUMMY = A.DUMMY (+))",
                 "ORA-01705", 1, 73},
        ErrorRow{"SELECT 1 FROM DUAL A, DUAL B WHERE A.DUMMY (+) = B.DUMMY AND B.DUMMY (+) = A.DUMMY",
                 "ORA-01416", 1, 15},
        ErrorRow{"DELETE FROM QUIRA.CLAUSULA_IN WHERE CHAVE (+) = 1", "ORA-30563", 1, 37}),
    r10::test::RowName());

// After a set operator ORDER BY sees only the output columns: the qualified DUAL.DUMMY is unknown
// there, and an expression is refused at its operator, the || at column 68. A different column
// count is reported at the SELECT of the later branch, column 30. In the last row D names two
// output columns, so the sort key is ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Queries, TranslationError,
    ::testing::Values(ErrorRow{"SELECT DUMMY FROM DUAL UNION SELECT 1, 2 FROM DUAL", "ORA-01789", 1, 30},
                      ErrorRow{"SELECT DUMMY FROM DUAL UNION SELECT DUMMY FROM DUAL ORDER BY DUAL.DUMMY",
                               "ORA-00904", 1, 62},
                      ErrorRow{"SELECT DUMMY FROM DUAL UNION SELECT DUMMY FROM DUAL ORDER BY DUMMY || 'x'",
                               "ORA-01785", 1, 68},
                      ErrorRow{"SELECT DUMMY FROM DUAL ORDER BY 2", "ORA-01785", 1, 33},
                      ErrorRow{"SELECT DUMMY D, DUMMY D FROM DUAL ORDER BY D", "ORA-00960", 1, 44}),
    r10::test::RowName());

// A surplus value has a place in the text, so the error points at it, the 2 at column 50; a
// missing value has none, so the error points at the start of the statement. With a SELECT as the
// source the position is that SELECT. VALUES sees no columns of the target table, so CHAVE is
// unknown there. DUAL can be read but not changed, in whichever case it is written.
INSTANTIATE_TEST_SUITE_P(
    Dml, TranslationError,
    ::testing::Values(
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) VALUES (1, 2)", "ORA-00913", 1, 50},
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1)", "ORA-00947", 1, 1},
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) SELECT 1, 2 FROM DUAL", "ORA-00913", 1, 39},
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, CHAVE) VALUES (1, 1)", "ORA-00957", 1, 39},
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (NADA) VALUES (1)", "ORA-00904", 1, 32},
        ErrorRow{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) VALUES (CHAVE)", "ORA-00904", 1, 47},
        ErrorRow{"UPDATE QUIRA_MAT.CAMARA SET NADA = 1", "ORA-00904", 1, 29},
        ErrorRow{"DELETE QUIRA.NADA", "ORA-00942", 1, 8}, ErrorRow{"DELETE FROM DUAL", "ORA-01031", 1, 13},
        ErrorRow{"UPDATE dual SET DUMMY = 'Y'", "ORA-01031", 1, 8}),
    r10::test::RowName());

// Errors of a call point at the routine's name, also when it is not the first in the block:
// SET_EMPRESA without its argument is at column 33. HORAS is a function and cannot stand as a
// statement. An argument is resolved like an expression in a query but with no table in reach, so
// the bare name NADA gives an ORA code at column 35.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TranslationError,
    ::testing::Values(ErrorRow{"BEGIN QUIRA.PKG_QUIRA.NADA(1); END;", "PLS-00201", 1, 7},
                      ErrorRow{"BEGIN QUIRA.SET_NLS_PARAMETERS; QUIRA.PKG_QUIRA.SET_EMPRESA; END;",
                               "PLS-00306", 1, 33},
                      ErrorRow{"BEGIN QUIRA.HORAS(1); END;", "PLS-00221", 1, 7},
                      ErrorRow{"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(NADA); END;", "ORA-00904", 1, 35}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
