// Rows of "Oracle text -> result columns": Oracle's names and the declared types the data
// layer types its fields by.
#include <gtest/gtest.h>

#include "plantdb/dialect/Translator.h"
#include "tests/plantdb/dialect/TestCatalog.h"
#include "tests/support/RowNames.h"

namespace plantdb {

// Declared in the namespace of Column, not in the anonymous one, so that googletest finds it by
// argument-dependent lookup and shows readable columns when a row fails.
void PrintTo(const Column& column, std::ostream* os) {
    *os << column.name << " kind " << static_cast<int>(column.type.kind) << " (" << column.type.precision
        << "," << column.type.scale << ") size " << column.type.size;
}

namespace dialect {
namespace {

struct ColumnsRow {
    const char* oracle;
    std::vector<Column> columns;
};

void PrintTo(const ColumnsRow& row, std::ostream* os) {
    *os << row.oracle;
}

// Without arguments this is a number with no declared precision or scale, which the rows expect of
// arithmetic, COUNT, SUM and LENGTH. With arguments it is a declared column type: n(7, 2) for
// PESO.
ColumnType n(int precision = 0, int scale = 0) {
    return ColumnType::number(precision, scale);
}
ColumnType v(int size) {
    return ColumnType::varchar2(size);
}
const ColumnType date = ColumnType::date();

class ResultColumns : public ::testing::TestWithParam<ColumnsRow> {};

// Whole vectors are compared, so a missing, additional or reordered column fails as surely as a
// wrong name or type. The types come from the test catalog: a size changed there has to be changed
// in the rows below too.
TEST_P(ResultColumns, CarryOracleNamesAndTypes) {
    EXPECT_EQ(translate(GetParam().oracle, test::testCatalog()).columns, GetParam().columns);
}

// Unquoted names come back in upper case and a quoted alias keeps its own, so "Data" stays as
// written. An unaliased routine call is named by its whole dotted text. Text lengths count
// characters, not bytes: 'abç' is 3 although it takes 4 bytes in UTF-8. NULL, the empty text and a
// parameter have no known length and carry 0. MAX(SIGLA) in the scalar subquery keeps the column's
// 10.
INSTANTIATE_TEST_SUITE_P(
    Columns, ResultColumns,
    ::testing::Values(
        ColumnsRow{"SELECT id_registro_abate, R.PESO, data_abate \"Data\", NUMERO_BRINCO brinco "
                   "FROM QUIRA_PEC.REGISTRO_ABATE R",
                   {{"ID_REGISTRO_ABATE", n(10)}, {"PESO", n(7, 2)}, {"Data", date}, {"BRINCO", v(20)}}},
        ColumnsRow{"SELECT 1 N, 'abç' S, NULL Z, '' E, :P P, SYSDATE D, USER U, ROWID R FROM DUAL",
                   {{"N", n()},
                    {"S", v(3)},
                    {"Z", v(0)},
                    {"E", v(0)},
                    {"P", v(0)},
                    {"D", date},
                    {"U", v(30)},
                    {"R", v(18)}}},
        ColumnsRow{"SELECT QUIRA.PKG_QUIRA.GET_EMPRESA, QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1) C, "
                   "(SELECT MAX(SIGLA) FROM QUIRA_PEC.DESTINO_ABATE) M FROM DUAL",
                   {{"QUIRA.PKG_QUIRA.GET_EMPRESA", n()}, {"C", v(4000)}, {"M", v(10)}}}),
    r10::test::RowName());

// Concatenated lengths add up: SIGLA 10 + '-' 1 + DESCRICAO 60 = 71. One part of unknown length,
// such as a number turned into text, makes the whole 0. SUBSTR with a length of 5 gives 5, and
// without one keeps the full 60. REPLACE keeps the 10 of SIGLA when one character replaces
// another, but gives 0 for 'a' to 'bbb', where the text can grow. MIN and MAX keep the column's
// type, while SUM and AVG of PESO drop its precision. A date plus or minus a number is a date; a
// date minus a date is a number.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ResultColumns,
    ::testing::Values(
        ColumnsRow{
            "SELECT SIGLA || '-' || DESCRICAO A, SIGLA || PRIORIDADE B, PRIORIDADE * 2 C, -MINIMO_PH D "
            "FROM QUIRA_PEC.DESTINO_ABATE",
            {{"A", v(71)}, {"B", v(0)}, {"C", n()}, {"D", n()}}},
        ColumnsRow{"SELECT SUBSTR(DESCRICAO, 1, 5) A, SUBSTR(DESCRICAO, 2) B, UPPER(SIGLA) C, "
                   "TO_CHAR(PRIORIDADE) D, "
                   "REPLACE(SIGLA, 'a', 'bbb') E, REPLACE(SIGLA, ',', ':') F, LENGTH(SIGLA) G, "
                   "TO_DATE('1', 'DD') H, TRIM(SIGLA) I FROM QUIRA_PEC.DESTINO_ABATE",
                   {{"A", v(5)},
                    {"B", v(60)},
                    {"C", v(10)},
                    {"D", v(0)},
                    {"E", v(0)},
                    {"F", v(10)},
                    {"G", n()},
                    {"H", date},
                    {"I", v(10)}}},
        // A choice is typed by its first known branch and is as long as its longest text.
        ColumnsRow{"SELECT NVL(SIGLA, DESCRICAO) A, DECODE(ATIVO, 1, NULL, 'Inativo') B, "
                   "CASE WHEN ATIVO = 1 THEN PRIORIDADE END C, DECODE(ATIVO, 1, 'S', 'NÃO') D, "
                   "DECODE(ATIVO, 1, SIGLA, TO_CHAR(ATIVO)) E FROM QUIRA_PEC.DESTINO_ABATE",
                   {{"A", v(60)}, {"B", v(7)}, {"C", n(4)}, {"D", v(3)}, {"E", v(0)}}},
        ColumnsRow{"SELECT COUNT(*) A, SUM(PESO) B, MIN(DATA_ABATE) C, MAX(NUMERO_BRINCO) D, AVG(PESO) E "
                   "FROM QUIRA_PEC.REGISTRO_ABATE",
                   {{"A", n()}, {"B", n()}, {"C", date}, {"D", v(20)}, {"E", n()}}},
        ColumnsRow{"SELECT DATA_ABATE + 1 A, 1 + DATA_ABATE B, DATA_ABATE - 1 C, DATA_ABATE - DATA_ABATE D "
                   "FROM QUIRA_PEC.REGISTRO_ABATE",
                   {{"A", date}, {"B", date}, {"C", date}, {"D", n()}}}),
    r10::test::RowName());

// Inline views and union branches pass their columns on; a union is named by its first branch.
INSTANTIATE_TEST_SUITE_P(
    Queries, ResultColumns,
    ::testing::Values(
        ColumnsRow{"SELECT X.* FROM (SELECT DATA_ABATE D, 'a' \"t\" FROM QUIRA_PEC.REGISTRO_ABATE "
                   "UNION ALL SELECT SYSDATE, 'bcd' FROM DUAL) X",
                   {{"D", date}, {"t", v(3)}}},
        ColumnsRow{"SELECT T.*, T.SIGLA FROM (SELECT * FROM QUIRA_PEC.DESTINO_ABATE WHERE ATIVO = 1) T "
                   "WHERE T.PRIORIDADE > 0",
                   {{"ID_DESTINO_ABATE", n(10)},
                    {"SIGLA", v(10)},
                    {"DESCRICAO", v(60)},
                    {"PRIORIDADE", n(4)},
                    {"ATIVO", n(1)},
                    {"MINIMO_PH", n(4, 2)},
                    {"SIGLA", v(10)}}}),
    r10::test::RowName());

}  // namespace
}  // namespace dialect
}  // namespace plantdb
