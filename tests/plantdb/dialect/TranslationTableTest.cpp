// Rows of "Oracle text -> SQLite text", one table per rule of the dialect. Reading a table says
// what the dialect supports and how SQLite is made to mean what Oracle means.
#include <gtest/gtest.h>

#include "plantdb/dialect/Translator.h"
#include "tests/plantdb/dialect/TestCatalog.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// One case of a table: the input and the exact text it must become. Both members are plain
// pointers, and the rows fill them from string literals, which live as long as the program; a
// pointer into a temporary std::string would dangle by the time the test runs, because gtest keeps
// the parameter and uses it later. The two members have the same type, so the compiler accepts a
// row with its texts swapped: Oracle's text comes first, SQLite's second.
struct Row {
    // Long statements are split into adjacent literals, which the compiler joins with nothing
    // between them, so each piece needs its own space at the seam: "N " followed by "FROM" gives N
    // FROM, without the space it would be NFROM. Spelling counts where an item has no alias, since
    // its text becomes the column name in capitals and without blanks: MAX(c.codigo_camara) + 1 is
    // expected as "MAX(C.CODIGO_CAMARA)+1". A backslash must be doubled here, but stands single in
    // the raw literals of the expected text.
    const char* oracle;
    // The raw literals use the delimiter sql because the SQL itself may contain a parenthesis
    // followed by a quote, as in "COUNT(*)", which would end an undelimited one. Parameter marks
    // follow SQLite's numbering: a bare ? takes the next free number, a repeated name is written
    // with its number. So :b, :A, :B, :a become ?, ?, ?1, ?2. When a hoisted view puts :B in front
    // of :A, bare marks would bind the wrong values, and the expected text has ?2 before ?1.
    const char* sqlite;
};

// gtest finds this function by argument-dependent lookup, so it has to stay in the namespace of
// Row. Without it gtest would fall back to dumping the bytes of the struct, which here are two
// addresses: they say nothing about the case and may differ from run to run. Printing the Oracle
// text alone is enough to identify a row, and the comparison in the test already shows the
// expected SQLite text when it fails. The signature, a const reference and a stream pointer, is
// the one gtest looks for.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.oracle;
}

// The fixture holds no state; it exists so that the suites below can attach their rows to one test
// body. A new rule therefore needs a new instantiation or another row, not another test. The first
// macro argument has to differ between instantiations, as it is the prefix that keeps their test
// names apart. Rows do not depend on each other or on their order: generated names such as
// "$count1", "$distinct1" and "V$1" start again from 1 in each statement, so a row can be added or
// moved without renumbering its neighbours.
class TranslationTable : public ::testing::TestWithParam<Row> {};

// Runs once for each row of each instantiation. The statement is translated but not executed, so a
// passing row proves the spelling of the SQL and not the result it gives in SQLite. Names and
// types come from testCatalog(), and the same literal can be expected in different forms because
// of them: '5' compared with the text column DESCRICAO stays as it is, whereas the number 5 puts
// ora_as_number around that column, and a text compared with the date column DATA gets
// ora_as_date.
TEST_P(TranslationTable, PrintsTheSqliteText) {
    // The sql member is a std::string, so EXPECT_EQ compares characters and not addresses, and a
    // difference of one blank, quote or alias fails the row. Changing how the translator prints
    // something therefore means updating each row that shows it. The other members of the
    // translation, such as calls, are not looked at here. For example, NVL(NVL(R.PESO, 1), 2) must
    // come out as ifnull("R"."PESO", 1): the inner NVL has a literal side and cannot be NULL, so
    // the outer one disappears together with its 2.
    EXPECT_EQ(translate(GetParam().oracle, test::testCatalog()).sql, GetParam().sqlite);
}

// Every select item gets its Oracle name as an explicit alias, every table an alias, every
// column its item's alias; stars are spelt out.
INSTANTIATE_TEST_SUITE_P(
    Names, TranslationTable,
    ::testing::Values(
        Row{"SELECT DUMMY FROM DUAL", R"sql(SELECT "DUAL"."DUMMY" AS "DUMMY" FROM "DUAL" AS "DUAL")sql"},
        Row{"select d.sigla sigla_destino, d.descricao \"Descrição\" from quira_pec.destino_abate d",
            R"sql(SELECT "D"."SIGLA" AS "SIGLA_DESTINO", "D"."DESCRICAO" AS "Descrição" FROM "QUIRA_PEC.DESTINO_ABATE" AS "D")sql"},
        Row{"SELECT quira_mat.camara.codigo_camara, camara.descricao FROM QUIRA_MAT.CAMARA",
            R"sql(SELECT "CAMARA"."CODIGO_CAMARA" AS "CODIGO_CAMARA", "CAMARA"."DESCRICAO" AS "DESCRICAO" FROM "QUIRA_MAT.CAMARA" AS "CAMARA")sql"},
        Row{"SELECT * FROM QUIRA_MAT.CAMARA C",
            R"sql(SELECT "C"."ID_CAMARA" AS "ID_CAMARA", "C"."CODIGO_CAMARA" AS "CODIGO_CAMARA", "C"."DESCRICAO" AS "DESCRICAO" FROM "QUIRA_MAT.CAMARA" AS "C")sql"},
        Row{"SELECT T.*, 1 FROM (SELECT SIGLA \"Destino\" FROM QUIRA_PEC.DESTINO_ABATE) T WHERE "
            "T.\"Destino\" = 'X'",
            R"sql(SELECT "T"."Destino" AS "Destino", 1 AS "1" FROM (SELECT "DESTINO_ABATE"."SIGLA" AS "Destino" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE") AS "T" WHERE "T"."Destino" = 'X')sql"},
        Row{"SELECT * FROM (SELECT CHAVE FROM QUIRA.CLAUSULA_IN) WHERE chave = 1",
            R"sql(SELECT "$v1"."CHAVE" AS "CHAVE" FROM (SELECT "CLAUSULA_IN"."CHAVE" AS "CHAVE" FROM temp."QUIRA.CLAUSULA_IN" AS "CLAUSULA_IN") AS "$v1" WHERE "$v1"."CHAVE" = 1)sql"},
        // An inner C hides the outer one in Oracle; the correlated CODIGO_CAMARA still means the outer C.
        Row{"SELECT C.ID_CAMARA FROM QUIRA_MAT.CAMARA C WHERE EXISTS (SELECT 1 FROM QUIRA.CLAUSULA_IN C "
            "WHERE C.CHAVE = 1 AND C.NUMERO = CODIGO_CAMARA)",
            R"sql(SELECT "C"."ID_CAMARA" AS "ID_CAMARA" FROM "QUIRA_MAT.CAMARA" AS "C" WHERE EXISTS (SELECT 1 AS "1" FROM temp."QUIRA.CLAUSULA_IN" AS "C$2" WHERE "C$2"."CHAVE" = 1 AND "C$2"."NUMERO" = "C"."CODIGO_CAMARA"))sql"},
        Row{"SELECT ROWID, C.ROWID R FROM QUIRA_MAT.CAMARA C",
            R"sql(SELECT CAST("C".rowid AS TEXT) AS "ROWID", CAST("C".rowid AS TEXT) AS "R" FROM "QUIRA_MAT.CAMARA" AS "C")sql"},
        Row{"SELECT COUNT(*), MAX(c.codigo_camara) + 1 FROM QUIRA_MAT.CAMARA c",
            R"sql(SELECT COUNT(*) AS "COUNT(*)", ora_sum('+', MAX("C"."CODIGO_CAMARA"), 1) AS "MAX(C.CODIGO_CAMARA)+1" FROM "QUIRA_MAT.CAMARA" AS "C")sql"}),
    r10::test::RowName());

// ORDER BY: an output column first, else a FROM name; positions (a bare number only; a signed or
// parenthesised one is a constant); Oracle's NULL placement.
INSTANTIATE_TEST_SUITE_P(
    Ordering, TranslationTable,
    ::testing::Values(
        Row{"SELECT SIGLA S FROM QUIRA_PEC.DESTINO_ABATE ORDER BY s, PRIORIDADE DESC",
            R"sql(SELECT "DESTINO_ABATE"."SIGLA" AS "S" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" ORDER BY "S" NULLS LAST, "DESTINO_ABATE"."PRIORIDADE" DESC NULLS FIRST)sql"},
        Row{"SELECT SIGLA, DESCRICAO FROM QUIRA_PEC.DESTINO_ABATE ORDER BY 2 DESC NULLS LAST, 1 NULLS FIRST",
            R"sql(SELECT "DESTINO_ABATE"."SIGLA" AS "SIGLA", "DESTINO_ABATE"."DESCRICAO" AS "DESCRICAO" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" ORDER BY 2 DESC NULLS LAST, 1 NULLS FIRST)sql"},
        Row{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY -1, (+0) DESC, (1)",
            R"sql(SELECT "DESTINO_ABATE"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" ORDER BY -1 + 0 NULLS LAST, (+0) + 0 DESC NULLS FIRST, (1) + 0 NULLS LAST)sql"},
        Row{"SELECT SUM(PESO) OVER (), COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA ORDER BY DATA_ABATE DESC) "
            "N "
            "FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT SUM("REGISTRO_ABATE"."PESO") OVER () AS "SUM(PESO)OVER()", COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA" ORDER BY "REGISTRO_ABATE"."DATA_ABATE" DESC NULLS FIRST) AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE UNION SELECT 'X' FROM DUAL MINUS SELECT 'Y' FROM DUAL "
            "ORDER BY SIGLA DESC",
            R"sql(SELECT "DESTINO_ABATE"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" UNION SELECT 'X' AS "'X'" FROM "DUAL" AS "DUAL" EXCEPT SELECT 'Y' AS "'Y'" FROM "DUAL" AS "DUAL" ORDER BY "SIGLA" DESC NULLS FIRST)sql"},
        Row{"SELECT DUMMY FROM DUAL UNION ALL (SELECT DUMMY FROM DUAL INTERSECT SELECT 'X' FROM DUAL)",
            R"sql(SELECT "DUAL"."DUMMY" AS "DUMMY" FROM "DUAL" AS "DUAL" UNION ALL SELECT * FROM (SELECT "DUAL"."DUMMY" AS "DUMMY" FROM "DUAL" AS "DUAL" INTERSECT SELECT 'X' AS "'X'" FROM "DUAL" AS "DUAL"))sql"}),
    r10::test::RowName());

// '' is NULL; || treats NULL as empty and prints numbers and dates as Oracle does; / never truncates;
// a chain of + and - is one checked call with its signs, a chain of * another.
// A window ordered only by its partition columns covers its whole partition, and MAX or MIN of a
// partition column is the row's own value: SQLite is spared the ordering, or the whole window. Any
// other expression, ordering or function keeps its window as written.
INSTANTIATE_TEST_SUITE_P(
    Windows, TranslationTable,
    ::testing::Values(
        Row{"SELECT COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA, DATA_ABATE ORDER BY DATA_ABATE, "
            "CODIGO_EMPRESA "
            "DESC) N FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA", "REGISTRO_ABATE"."DATA_ABATE") AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT MAX(R.PESO) OVER (PARTITION BY R.CODIGO_EMPRESA, R.PESO) M, MIN((PESO)) OVER (PARTITION "
            "BY "
            "PESO ORDER BY DATA_ABATE) FROM QUIRA_PEC.REGISTRO_ABATE R",
            R"sql(SELECT "R"."PESO" AS "M", ("R"."PESO") AS "MIN((PESO))OVER(PARTITIONBYPESOORDERBYDATA_ABATE)" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R")sql"},
        Row{"SELECT SUM(PESO) OVER (PARTITION BY PESO) S, MAX(PESO + 0) OVER (PARTITION BY PESO + 0) P, "
            "MAX(PESO) OVER (PARTITION BY CODIGO_EMPRESA) E FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT SUM("REGISTRO_ABATE"."PESO") OVER (PARTITION BY "REGISTRO_ABATE"."PESO") AS "S", MAX(ora_sum('+', "REGISTRO_ABATE"."PESO", 0)) OVER (PARTITION BY ora_sum('+', "REGISTRO_ABATE"."PESO", 0)) AS "P", MAX("REGISTRO_ABATE"."PESO") OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "E" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"}),
    r10::test::RowName());

// COUNT(*) OVER (PARTITION BY ...) of a DISTINCT block is looked up in a grouped query over the same FROM
// and WHERE (outer joins and parameters included), its keys compared with IS so that NULL meets NULL;
// an inline view calling a routine is still read once. The window stays where it counts only some rows
// of its partition (ORDER BY), where FROM, WHERE or a key call a routine, where the block reads a block
// around it, where it is grouped or not DISTINCT, and for any other function.
INSTANTIATE_TEST_SUITE_P(
    WindowCounts, TranslationTable,
    ::testing::Values(Row{"SELECT DISTINCT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA) N "
                          "FROM QUIRA_PEC.REGISTRO_ABATE",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", (SELECT "$count1"."N" AS "N" FROM (SELECT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "K1", COUNT(*) AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE" GROUP BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "$count1" WHERE "$count1"."K1" IS "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
                      Row{"SELECT DISTINCT L.SEQUENCIA, COUNT(*) OVER (PARTITION BY D.SIGLA, L.DATA ORDER BY "
                          "D.SIGLA) / 2 N FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D WHERE "
                          "L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND L.SEQUENCIA > :S",
                          R"sql(SELECT DISTINCT "L"."SEQUENCIA" AS "SEQUENCIA", ora_div((SELECT "$count1"."N" AS "N" FROM (SELECT "D"."SIGLA" AS "K1", "L"."DATA" AS "K2", COUNT(*) AS "N" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE") WHERE "L"."SEQUENCIA" > ora_as_number(?) GROUP BY "D"."SIGLA", "L"."DATA") AS "$count1" WHERE "$count1"."K1" IS "D"."SIGLA" AND "$count1"."K2" IS "L"."DATA"), 2) AS "N" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE") WHERE "L"."SEQUENCIA" > ora_as_number(?1))sql"},
                      Row{"SELECT DISTINCT SIGLA, COUNT(*) OVER () N FROM QUIRA_PEC.DESTINO_ABATE",
                          R"sql(SELECT DISTINCT "DESTINO_ABATE"."SIGLA" AS "SIGLA", (SELECT "$count1"."N" AS "N" FROM (SELECT COUNT(*) AS "N" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE") AS "$count1") AS "N" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE")sql"},
                      Row{"SELECT DISTINCT T.G, COUNT(*) OVER (PARTITION BY T.G) N FROM (SELECT V.G FROM "
                          "(SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) G FROM "
                          "QUIRA_PEC.REGISTRO_ABATE) V) T",
                          R"sql(WITH "V$1" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE") AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE") SELECT DISTINCT "T"."G" AS "G", (SELECT "$count1"."N" AS "N" FROM (SELECT "T"."G" AS "K1", COUNT(*) AS "N" FROM (SELECT "V"."G" AS "G" FROM "V$1" AS "V") AS "T" GROUP BY "T"."G") AS "$count1" WHERE "$count1"."K1" IS "T"."G") AS "N" FROM (SELECT "V"."G" AS "G" FROM "V$1" AS "V") AS "T")sql"},
                      Row{"SELECT DISTINCT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA ORDER "
                          "BY DATA_ABATE) N FROM QUIRA_PEC.REGISTRO_ABATE",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA" ORDER BY "REGISTRO_ABATE"."DATA_ABATE" NULLS LAST) AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
                      Row{"SELECT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA) N FROM "
                          "QUIRA_PEC.REGISTRO_ABATE",
                          R"sql(SELECT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
                      Row{"SELECT DISTINCT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA) N "
                          "FROM QUIRA_PEC.REGISTRO_ABATE WHERE "
                          "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) = 'EU'",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE" WHERE quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE") = 'EU')sql"},
                      Row{"SELECT DISTINCT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY "
                          "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE)) N FROM "
                          "QUIRA_PEC.REGISTRO_ABATE",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", COUNT(*) OVER (PARTITION BY quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE")) AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
                      Row{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE D WHERE EXISTS (SELECT DISTINCT "
                          "COUNT(*) OVER (PARTITION BY L.DATA) FROM QUIRA_PEC.LOTE_ABATE L WHERE "
                          "L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE)",
                          R"sql(SELECT "D"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.DESTINO_ABATE" AS "D" WHERE EXISTS (SELECT DISTINCT COUNT(*) OVER (PARTITION BY "L"."DATA") AS "COUNT(*)OVER(PARTITIONBYL.DATA)" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" WHERE "L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE"))sql"},
                      Row{"SELECT DISTINCT CODIGO_EMPRESA, COUNT(*) OVER (PARTITION BY CODIGO_EMPRESA) N "
                          "FROM QUIRA_PEC.REGISTRO_ABATE GROUP BY CODIGO_EMPRESA",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", COUNT(*) OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "N" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE" GROUP BY "REGISTRO_ABATE"."CODIGO_EMPRESA")sql"},
                      Row{"SELECT DISTINCT CODIGO_EMPRESA, SUM(PESO) OVER (PARTITION BY CODIGO_EMPRESA) S "
                          "FROM QUIRA_PEC.REGISTRO_ABATE",
                          R"sql(SELECT DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA" AS "CODIGO_EMPRESA", SUM("REGISTRO_ABATE"."PESO") OVER (PARTITION BY "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "S" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"}),
    r10::test::RowName());

// COUNT(*) OVER (PARTITION BY ...) of a DISTINCT block that reads some of its tables is the sum, over the
// partition, of the joined rows counted by those tables' keys, each table read again by its key with a
// LEFT JOIN; the select list is then computed on those rows.
INSTANTIATE_TEST_SUITE_P(
    CountedRows, TranslationTable,
    ::testing::Values(Row{
        "SELECT DISTINCT UPPER(D.SIGLA) S, COUNT(*) OVER (PARTITION BY D.SIGLA) N FROM "
        "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
        R"sql(SELECT DISTINCT ora_upper("D"."SIGLA") AS "S", SUM("$rows1"."N") OVER (PARTITION BY "D"."SIGLA") AS "N" FROM (SELECT "D"."ID_DESTINO_ABATE" AS "K1", COUNT(*) AS "N" FROM "QUIRA_PEC.LOTE_ABATE" AS "L", "QUIRA_PEC.DESTINO_ABATE" AS "D" GROUP BY "D"."ID_DESTINO_ABATE") AS "$rows1" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("D"."ID_DESTINO_ABATE" = "$rows1"."K1"))sql"}),
    r10::test::RowName());

// The select list of a DISTINCT block is computed on the distinct rows of the columns it reads (ORDER BY
// and a count's lookup read them there too), and DISTINCT applies again to what it computes. The block
// stays as written where its select list calls no function, holds a window or groups, where it reads a
// block around it or a ROWID, and in a branch of a compound query.
INSTANTIATE_TEST_SUITE_P(
    DistinctFirst, TranslationTable,
    ::testing::Values(
        Row{"SELECT DISTINCT L.SEQUENCIA, D.SIGLA || '-' || D.DESCRICAO N FROM QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND L.SEQUENCIA > "
            ":S ORDER BY L.SEQUENCIA",
            R"sql(SELECT DISTINCT "$distinct1"."C1" AS "SEQUENCIA", ora_concat("$distinct1"."C2", '-', "$distinct1"."C3") AS "N" FROM (SELECT DISTINCT "L"."SEQUENCIA" AS "C1", "D"."SIGLA" AS "C2", "D"."DESCRICAO" AS "C3" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE") WHERE "L"."SEQUENCIA" > ora_as_number(?)) AS "$distinct1" ORDER BY "$distinct1"."C1" NULLS LAST)sql"},
        Row{"SELECT DISTINCT UPPER(D.SIGLA) S, L.SEQUENCIA, COUNT(*) OVER (PARTITION BY D.SIGLA) N FROM "
            "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            R"sql(SELECT DISTINCT ora_upper("$distinct1"."C1") AS "S", "$distinct1"."C2" AS "SEQUENCIA", (SELECT "$count1"."N" AS "N" FROM (SELECT "D"."SIGLA" AS "K1", COUNT(*) AS "N" FROM "QUIRA_PEC.LOTE_ABATE" AS "L", "QUIRA_PEC.DESTINO_ABATE" AS "D" GROUP BY "D"."SIGLA") AS "$count1" WHERE "$count1"."K1" IS "$distinct1"."C1") AS "N" FROM (SELECT DISTINCT "D"."SIGLA" AS "C1", "L"."SEQUENCIA" AS "C2" FROM "QUIRA_PEC.LOTE_ABATE" AS "L", "QUIRA_PEC.DESTINO_ABATE" AS "D") AS "$distinct1")sql"},
        Row{"SELECT DISTINCT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            R"sql(SELECT DISTINCT "L"."SEQUENCIA" AS "SEQUENCIA", "D"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.LOTE_ABATE" AS "L", "QUIRA_PEC.DESTINO_ABATE" AS "D")sql"},
        Row{"SELECT DISTINCT UPPER(SIGLA) S, COUNT(*) OVER (PARTITION BY ATIVO ORDER BY SIGLA) N FROM "
            "QUIRA_PEC.DESTINO_ABATE",
            R"sql(SELECT DISTINCT ora_upper("DESTINO_ABATE"."SIGLA") AS "S", COUNT(*) OVER (PARTITION BY "DESTINO_ABATE"."ATIVO" ORDER BY "DESTINO_ABATE"."SIGLA" NULLS LAST) AS "N" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE")sql"},
        Row{"SELECT DISTINCT UPPER(SIGLA) S FROM QUIRA_PEC.DESTINO_ABATE GROUP BY SIGLA",
            R"sql(SELECT DISTINCT ora_upper("DESTINO_ABATE"."SIGLA") AS "S" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" GROUP BY "DESTINO_ABATE"."SIGLA")sql"},
        Row{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE D WHERE EXISTS (SELECT DISTINCT L.SEQUENCIA + 1 FROM "
            "QUIRA_PEC.LOTE_ABATE L WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE)",
            R"sql(SELECT "D"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.DESTINO_ABATE" AS "D" WHERE EXISTS (SELECT DISTINCT ora_sum('+', "L"."SEQUENCIA", 1) AS "L.SEQUENCIA+1" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" WHERE "L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE"))sql"},
        Row{"SELECT DISTINCT ROWID || 'x' R FROM QUIRA_MAT.CAMARA",
            R"sql(SELECT DISTINCT ora_concat(CAST("CAMARA".rowid AS TEXT), 'x') AS "R" FROM "QUIRA_MAT.CAMARA" AS "CAMARA")sql"},
        Row{"SELECT DISTINCT UPPER(SIGLA) S FROM QUIRA_PEC.DESTINO_ABATE UNION ALL SELECT 'X' FROM DUAL",
            R"sql(SELECT DISTINCT ora_upper("DESTINO_ABATE"."SIGLA") AS "S" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" UNION ALL SELECT 'X' AS "'X'" FROM "DUAL" AS "DUAL")sql"}),
    r10::test::RowName());

// The first argument of ora_sum holds one sign for each operand after the first: 1 - 2 + 3 * 4 * 5
// - 6 gives '-+-' with 1, 2, the product 60 and 6, which is 53. Parentheses on the left merge into
// the chain, so (1 + 2) + 3 is '++' with three operands. On the right they stay a call of their
// own: 1 - (2 - 3) is 2, but flattened to 1 - 2 - 3 it would be -4. Division nests from the left,
// so PESO * 2 / 4 * 3 multiplies, divides, then multiplies again.
INSTANTIATE_TEST_SUITE_P(
    Operators, TranslationTable,
    ::testing::Values(
        Row{"SELECT '' E, 'it''s' Q FROM DUAL",
            R"sql(SELECT NULL AS "E", 'it''s' AS "Q" FROM "DUAL" AS "DUAL")sql"},
        Row{"SELECT '( '||SEQUENCIA||' )'||(DATA||'') L FROM QUIRA_PEC.LOTE_ABATE",
            R"sql(SELECT ora_concat('( ', "LOTE_ABATE"."SEQUENCIA", ' )', ora_date_to_char("LOTE_ABATE"."DATA"), NULL) AS "L" FROM "QUIRA_PEC.LOTE_ABATE" AS "LOTE_ABATE")sql"},
        Row{"SELECT PESO / 2 / (PESO - 1) P FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT ora_div(ora_div("REGISTRO_ABATE"."PESO", 2), (ora_sum('-', "REGISTRO_ABATE"."PESO", 1))) AS "P" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT 1 - (2 - 3), -(-PESO), (1 + 2) * 3 FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT ora_sum('-', 1, ora_sum('-', 2, 3)) AS "1-(2-3)", -(-"REGISTRO_ABATE"."PESO") AS "-(-PESO)", ora_mul(ora_sum('+', 1, 2), 3) AS "(1+2)*3" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT 1 - 2 + 3 * 4 * 5 - 6 A, (1 + 2) + 3 B, 2 * (3 * 4) * 5 C, PESO * 2 / 4 * 3 D FROM "
            "QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT ora_sum('-+-', 1, 2, ora_mul(3, 4, 5), 6) AS "A", ora_sum('++', 1, 2, 3) AS "B", ora_mul(2, ora_mul(3, 4), 5) AS "C", ora_mul(ora_div(ora_mul("REGISTRO_ABATE"."PESO", 2), 4), 3) AS "D" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT 1 FROM DUAL WHERE NOT (DUMMY = 'X' OR DUMMY IS NULL) AND DUMMY NOT LIKE 'a\\%' ESCAPE "
            "'\\' "
            "AND DUMMY NOT IN ('A', 'B') AND 2 NOT BETWEEN 1 AND 3",
            R"sql(SELECT 1 AS "1" FROM "DUAL" AS "DUAL" WHERE NOT ("DUAL"."DUMMY" = 'X' OR "DUAL"."DUMMY" IS NULL) AND "DUAL"."DUMMY" NOT LIKE 'a\%' ESCAPE '\' AND "DUAL"."DUMMY" NOT IN ('A', 'B') AND 2 NOT BETWEEN 1 AND 3)sql"},
        Row{"SELECT CASE WHEN PESO > 1 THEN 'P' END C, CASE RESULTADO_CLASSIFICACAO WHEN 'EX' THEN 1 ELSE 0 "
            "END S "
            "FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT CASE WHEN "REGISTRO_ABATE"."PESO" > 1 THEN 'P' END AS "C", CASE "REGISTRO_ABATE"."RESULTADO_CLASSIFICACAO" WHEN 'EX' THEN 1 ELSE 0 END AS "S" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"}),
    r10::test::RowName());

// Oracle's functions become the SQLite functions that carry their meaning; routines their
// registered functions, with or without parentheses.
INSTANTIATE_TEST_SUITE_P(
    Functions, TranslationTable,
    ::testing::Values(
        Row{"SELECT SUBSTR(SIGLA, 0, 2) A, UPPER(SIGLA) B, LOWER(SIGLA) C, TRIM(SIGLA) D, LTRIM(SIGLA) E, "
            "RTRIM(SIGLA) F, REPLACE(SIGLA, ',', ':') G, LENGTH(SIGLA) H, NVL(SIGLA, '-') I "
            "FROM QUIRA_PEC.DESTINO_ABATE",
            R"sql(SELECT ora_substr("DESTINO_ABATE"."SIGLA", 0, 2) AS "A", ora_upper("DESTINO_ABATE"."SIGLA") AS "B", ora_lower("DESTINO_ABATE"."SIGLA") AS "C", ora_trim("DESTINO_ABATE"."SIGLA") AS "D", ora_ltrim("DESTINO_ABATE"."SIGLA") AS "E", ora_rtrim("DESTINO_ABATE"."SIGLA") AS "F", ora_replace("DESTINO_ABATE"."SIGLA", ',', ':') AS "G", ora_length("DESTINO_ABATE"."SIGLA") AS "H", ifnull("DESTINO_ABATE"."SIGLA", '-') AS "I" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE")sql"},
        Row{"SELECT TO_CHAR(SEQUENCIA, '00') A, TO_CHAR(DATA) B, TO_CHAR(DATA, 'DD/MM/YYYY') C, "
            "TO_DATE('15/12/2026', "
            "'DD/MM/YYYY') D, TO_CHAR(:X) E FROM QUIRA_PEC.LOTE_ABATE",
            R"sql(SELECT ora_to_char("LOTE_ABATE"."SEQUENCIA", '00') AS "A", ora_date_to_char("LOTE_ABATE"."DATA") AS "B", ora_date_to_char("LOTE_ABATE"."DATA", 'DD/MM/YYYY') AS "C", ora_to_date('15/12/2026', 'DD/MM/YYYY') AS "D", ora_to_char(?) AS "E" FROM "QUIRA_PEC.LOTE_ABATE" AS "LOTE_ABATE")sql"},
        Row{"SELECT SYSDATE \"Data\", USER, TRIM(USER) U FROM DUAL",
            R"sql(SELECT ora_sysdate() AS "Data", ora_user() AS "USER", ora_trim(ora_user()) AS "U" FROM "DUAL" AS "DUAL")sql"},
        Row{"SELECT quira.pkg_quira.get_empresa E, QUIRA.PKG_QUIRA.GET_EMPRESA() F, "
            "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE, 'AB') G FROM "
            "QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT quira_pkg_quira_get_empresa() AS "E", quira_pkg_quira_get_empresa() AS "F", quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE", 'AB') AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT COUNT(DISTINCT CODIGO_EMPRESA), MIN(PESO), AVG(PESO) FROM QUIRA_PEC.REGISTRO_ABATE "
            "GROUP BY ID_LOTE_ABATE HAVING SUM(PESO) > 0",
            R"sql(SELECT COUNT(DISTINCT "REGISTRO_ABATE"."CODIGO_EMPRESA") AS "COUNT(DISTINCTCODIGO_EMPRESA)", MIN("REGISTRO_ABATE"."PESO") AS "MIN(PESO)", AVG("REGISTRO_ABATE"."PESO") AS "AVG(PESO)" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE" GROUP BY "REGISTRO_ABATE"."ID_LOTE_ABATE" HAVING SUM("REGISTRO_ABATE"."PESO") > 0)sql"}),
    r10::test::RowName());

// A grouped block may use its GROUP BY expressions anywhere; a DISTINCT one be ordered by what it selects.
INSTANTIATE_TEST_SUITE_P(
    Grouping, TranslationTable,
    ::testing::Values(
        Row{"SELECT (ATIVO + 1) * 2 A, COUNT(*) N FROM QUIRA_PEC.DESTINO_ABATE GROUP BY ATIVO + 1 ORDER BY "
            "(ATIVO + 1)",
            R"sql(SELECT ora_mul(ora_sum('+', "DESTINO_ABATE"."ATIVO", 1), 2) AS "A", COUNT(*) AS "N" FROM "QUIRA_PEC.DESTINO_ABATE" AS "DESTINO_ABATE" GROUP BY ora_sum('+', "DESTINO_ABATE"."ATIVO", 1) ORDER BY (ora_sum('+', "DESTINO_ABATE"."ATIVO", 1)) NULLS LAST)sql"},
        Row{"SELECT DISTINCT D.SIGLA FROM QUIRA_PEC.DESTINO_ABATE D ORDER BY d.sigla DESC",
            R"sql(SELECT DISTINCT "D"."SIGLA" AS "SIGLA" FROM "QUIRA_PEC.DESTINO_ABATE" AS "D" ORDER BY "D"."SIGLA" DESC NULLS FIRST)sql"}),
    r10::test::RowName());

// DECODE evaluates its first argument once and takes the first match; NULL matches NULL, through
// the empty blob in place of NULL where both sides of a comparison may be NULL.
INSTANTIATE_TEST_SUITE_P(
    Decode, TranslationTable,
    ::testing::Values(
        Row{"SELECT DECODE(RESULTADO_CLASSIFICACAO, 'EX', 1, NULL, 2, 3) D FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT CASE ifnull("REGISTRO_ABATE"."RESULTADO_CLASSIFICACAO", zeroblob(0)) WHEN 'EX' THEN 1 WHEN zeroblob(0) THEN 2 ELSE 3 END AS "D" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT DECODE(:S + 1, 1, 'A') D FROM DUAL",
            R"sql(SELECT CASE ora_sum('+', ?, 1) WHEN 1 THEN 'A' END AS "D" FROM "DUAL" AS "DUAL")sql"},
        Row{"SELECT DECODE(ID_REGISTRO_ABATE, PESO, 'P', NULL, 'N') D FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT CASE "REGISTRO_ABATE"."ID_REGISTRO_ABATE" WHEN "REGISTRO_ABATE"."PESO" THEN 'P' WHEN NULL THEN 'N' END AS "D" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"},
        Row{"SELECT DECODE(DECODE(PESO, 1, 1, 2), 1, 'um', PESO, 'peso') D FROM QUIRA_PEC.REGISTRO_ABATE",
            R"sql(SELECT CASE ifnull(CASE "REGISTRO_ABATE"."PESO" WHEN 1 THEN 1 ELSE 2 END, zeroblob(0)) WHEN 1 THEN 'um' WHEN ifnull("REGISTRO_ABATE"."PESO", zeroblob(0)) THEN 'peso' END AS "D" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE")sql"}),
    r10::test::RowName());

// Where text meets a number, the text side converts to a number; DECODE converts its expression
// and search values to the type of the first search value.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NumberConversions, TranslationTable,
    ::testing::Values(
        Row{"SELECT 1 FROM QUIRA_MAT.CAMARA C WHERE :P = C.CODIGO_CAMARA + 0 AND C.DESCRICAO = 5 AND '8' > 9 "
            "AND C.DESCRICAO = '5'",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_MAT.CAMARA" AS "C" WHERE ora_as_number(?) = ora_sum('+', "C"."CODIGO_CAMARA", 0) AND ora_as_number("C"."DESCRICAO") = 5 AND ora_as_number('8') > 9 AND "C"."DESCRICAO" = '5')sql"},
        Row{"SELECT 1 FROM QUIRA_MAT.CAMARA C WHERE C.ID_CAMARA IN (:A, '2', 3) AND :B BETWEEN 1 AND "
            "C.CODIGO_CAMARA AND :B BETWEEN 'a' AND C.DESCRICAO AND C.ID_CAMARA IN (SELECT CARACTER FROM "
            "QUIRA.CLAUSULA_IN) AND :B IN (SELECT NUMERO FROM QUIRA.CLAUSULA_IN)",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_MAT.CAMARA" AS "C" WHERE "C"."ID_CAMARA" IN (ora_as_number(?), ora_as_number('2'), 3) AND ora_as_number(?) BETWEEN 1 AND "C"."CODIGO_CAMARA" AND ?2 BETWEEN 'a' AND "C"."DESCRICAO" AND "C"."ID_CAMARA" IN (SELECT ora_as_number("CLAUSULA_IN"."CARACTER") AS "CARACTER" FROM temp."QUIRA.CLAUSULA_IN" AS "CLAUSULA_IN") AND ora_as_number(?2) IN (SELECT "CLAUSULA_IN"."NUMERO" AS "NUMERO" FROM temp."QUIRA.CLAUSULA_IN" AS "CLAUSULA_IN"))sql"},
        Row{"SELECT DECODE(C.DESCRICAO, 1, 'a', '2', 'b', C.ID_CAMARA, 'c') D, DECODE(C.CODIGO_CAMARA, 'x', 1, "
            "C.ID_CAMARA, 2, SYSDATE, 3) E, DECODE(SYSDATE, '01/01/2027', 1) F, DECODE(:P, NULL, 0, 1, 1) G "
            "FROM QUIRA_MAT.CAMARA C",
            R"sql(SELECT CASE ifnull(ora_as_number("C"."DESCRICAO"), zeroblob(0)) WHEN 1 THEN 'a' WHEN ora_as_number('2') THEN 'b' WHEN ifnull("C"."ID_CAMARA", zeroblob(0)) THEN 'c' END AS "D", CASE ifnull(ora_to_char("C"."CODIGO_CAMARA"), zeroblob(0)) WHEN 'x' THEN 1 WHEN ifnull(ora_to_char("C"."ID_CAMARA"), zeroblob(0)) THEN 2 WHEN ifnull(ora_date_to_char(ora_sysdate()), zeroblob(0)) THEN 3 END AS "E", CASE ora_date_to_char(ora_sysdate()) WHEN '01/01/2027' THEN 1 END AS "F", CASE ifnull(?, zeroblob(0)) WHEN zeroblob(0) THEN 0 WHEN ora_to_char(1) THEN 1 END AS "G" FROM "QUIRA_MAT.CAMARA" AS "C")sql"}), r10::test::RowName());
// clang-format on

// Where a DATE meets another type, the other side converts with the session's date format. A sum
// is a date sum where its result is a DATE, and joins a chain of its own type only.
INSTANTIATE_TEST_SUITE_P(
    Dates, TranslationTable,
    ::testing::Values(
        Row{"SELECT 1 FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '15/12/2026' AND :D < "
            "l.data AND l.data = l.data",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" WHERE "L"."DATA" = ora_as_date('15/12/2026') AND ora_as_date(?) < "L"."DATA" AND "L"."DATA" = "L"."DATA")sql"},
        Row{"SELECT 1 FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data IN (:A, SYSDATE) AND l.data "
            "BETWEEN :A AND SYSDATE + 1 "
            "AND l.data IS NOT NULL AND l.data <> NULL",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" WHERE "L"."DATA" IN (ora_as_date(?), ora_sysdate()) AND "L"."DATA" BETWEEN ora_as_date(?1) AND ora_date_sum('+', ora_sysdate(), 1) AND "L"."DATA" IS NOT NULL AND "L"."DATA" <> NULL)sql"},
        Row{"SELECT l.data - 1 + 2 A, l.data - l.data + 1 B, l.data + 1 - l.data C, 1 + 2 + l.data D FROM "
            "QUIRA_PEC.LOTE_ABATE l",
            R"sql(SELECT ora_date_sum('-+', "L"."DATA", 1, 2) AS "A", ora_sum('-+', "L"."DATA", "L"."DATA", 1) AS "B", ora_sum('-', ora_date_sum('+', "L"."DATA", 1), "L"."DATA") AS "C", ora_date_sum('+', ora_sum('+', 1, 2), "L"."DATA") AS "D" FROM "QUIRA_PEC.LOTE_ABATE" AS "L")sql"},
        Row{"INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )",
            R"sql(INSERT INTO temp."QUIRA.CLAUSULA_IN" ("CHAVE", "DATA") VALUES (ora_number_column(?, 6, 0), ora_as_date(?)))sql"},
        Row{"UPDATE QUIRA.CLAUSULA_IN SET DATA = '01/01/2027', NUMERO = NULL",
            R"sql(UPDATE temp."QUIRA.CLAUSULA_IN" AS "CLAUSULA_IN" SET "DATA" = ora_as_date('01/01/2027'), "NUMERO" = NULL)sql"}),
    r10::test::RowName());

// (+) marks become LEFT JOINs, in both written forms, at any nesting level.
INSTANTIATE_TEST_SUITE_P(
    OuterJoins, TranslationTable,
    ::testing::Values(
        Row{"SELECT 1 FROM QUIRA_PEC.REGISTRO_ABATE R, QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D "
            "WHERE L.ID_LOTE_ABATE (+) = R.ID_LOTE_ABATE AND R.PESO > 1 AND "
            "D.ID_DESTINO_ABATE = R.PROCEDENCIA_PH (+)",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_PEC.DESTINO_ABATE" AS "D" LEFT JOIN "QUIRA_PEC.REGISTRO_ABATE" AS "R" ON ("D"."ID_DESTINO_ABATE" = "R"."PROCEDENCIA_PH") LEFT JOIN "QUIRA_PEC.LOTE_ABATE" AS "L" ON ("L"."ID_LOTE_ABATE" = "R"."ID_LOTE_ABATE") WHERE "R"."PESO" > 1)sql"},
        Row{"SELECT 1 FROM QUIRA_PEC.REGISTRO_ABATE R, QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE AND (L.ID_LOTE_ABATE (+) = "
            "R.ID_LOTE_ABATE AND R.PESO > 1) "
            "AND D.ATIVO (+) = 1",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R" LEFT JOIN "QUIRA_PEC.LOTE_ABATE" AS "L" ON ("L"."ID_LOTE_ABATE" = "R"."ID_LOTE_ABATE") LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("D"."ID_DESTINO_ABATE" = "L"."ID_DESTINO_ABATE" AND "D"."ATIVO" = 1) WHERE "R"."PESO" > 1)sql"},
        Row{"SELECT * FROM (SELECT R.ID_REGISTRO_ABATE FROM QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.REGISTRO_ABATE R "
            "WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE (+)) X WHERE EXISTS (SELECT 1 FROM "
            "QUIRA_MAT.CAMARA C, DUAL "
            "WHERE C.ID_CAMARA (+) = X.ID_REGISTRO_ABATE + DUAL.DUMMY)",
            R"sql(SELECT "X"."ID_REGISTRO_ABATE" AS "ID_REGISTRO_ABATE" FROM (SELECT "R"."ID_REGISTRO_ABATE" AS "ID_REGISTRO_ABATE" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R" LEFT JOIN "QUIRA_PEC.LOTE_ABATE" AS "L" ON ("R"."ID_LOTE_ABATE" = "L"."ID_LOTE_ABATE")) AS "X" WHERE EXISTS (SELECT 1 AS "1" FROM "DUAL" AS "DUAL" LEFT JOIN "QUIRA_MAT.CAMARA" AS "C" ON ("C"."ID_CAMARA" = ora_sum('+', "X"."ID_REGISTRO_ABATE", "DUAL"."DUMMY"))))sql"},
        Row{"SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
            "WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) UNION ALL SELECT 1 FROM "
            "QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE",
            R"sql(SELECT "L"."SEQUENCIA" AS "SEQUENCIA" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("L"."ID_DESTINO_ABATE" = "D"."ID_DESTINO_ABATE") UNION ALL SELECT 1 AS "1" FROM "QUIRA_PEC.LOTE_ABATE" AS "L" LEFT JOIN "QUIRA_PEC.DESTINO_ABATE" AS "D" ON ("D"."ID_DESTINO_ABATE" = "L"."ID_DESTINO_ABATE"))sql"}),
    r10::test::RowName());

// NVL(a, b) is a where a can never be NULL: a NOT NULL column (also through inline views, and
// through union branches when every branch's column is one), a literal, an NVL with a side that
// never is. A column an outer join extends with NULLs keeps its NVL, in its own block and in a
// correlated sub-query.
INSTANTIATE_TEST_SUITE_P(
    Nvl, TranslationTable,
    ::testing::Values(
        Row{"SELECT NVL(R.ID_LOTE_ABATE, 0) A, NVL(R.PESO, 0) B, NVL(NVL(R.PESO, 1), 2) C, NVL(7, R.PESO) D, "
            "NVL('x', R.NUMERO_BRINCO) E, NVL('', 'y') F FROM QUIRA_PEC.REGISTRO_ABATE R",
            R"sql(SELECT "R"."ID_LOTE_ABATE" AS "A", ifnull("R"."PESO", 0) AS "B", ifnull("R"."PESO", 1) AS "C", 7 AS "D", 'x' AS "E", ifnull(NULL, 'y') AS "F" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R")sql"},
        Row{"SELECT NVL(L.ID_LOTE_ABATE, -1) A, NVL(R.ID_LOTE_ABATE, -1) B FROM QUIRA_PEC.REGISTRO_ABATE R, "
            "QUIRA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE (+) = R.ID_LOTE_ABATE",
            R"sql(SELECT ifnull("L"."ID_LOTE_ABATE", -1) AS "A", "R"."ID_LOTE_ABATE" AS "B" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R" LEFT JOIN "QUIRA_PEC.LOTE_ABATE" AS "L" ON ("L"."ID_LOTE_ABATE" = "R"."ID_LOTE_ABATE"))sql"},
        Row{"SELECT 1 FROM QUIRA_PEC.REGISTRO_ABATE R, QUIRA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE (+) = "
            "R.ID_LOTE_ABATE AND EXISTS (SELECT 1 FROM DUAL WHERE NVL(L.ID_LOTE_ABATE, 0) = 0)",
            R"sql(SELECT 1 AS "1" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R" LEFT JOIN "QUIRA_PEC.LOTE_ABATE" AS "L" ON ("L"."ID_LOTE_ABATE" = "R"."ID_LOTE_ABATE") WHERE EXISTS (SELECT 1 AS "1" FROM "DUAL" AS "DUAL" WHERE ifnull("L"."ID_LOTE_ABATE", 0) = 0))sql"},
        Row{"SELECT NVL(V.ID, 0) A, NVL(V.P, 0) B FROM (SELECT ID_LOTE_ABATE ID, ID_LOTE_ABATE P FROM "
            "QUIRA_PEC.LOTE_ABATE UNION ALL SELECT ID_REGISTRO_ABATE, PESO FROM QUIRA_PEC.REGISTRO_ABATE) V",
            R"sql(SELECT "V"."ID" AS "A", ifnull("V"."P", 0) AS "B" FROM (SELECT "LOTE_ABATE"."ID_LOTE_ABATE" AS "ID", "LOTE_ABATE"."ID_LOTE_ABATE" AS "P" FROM "QUIRA_PEC.LOTE_ABATE" AS "LOTE_ABATE" UNION ALL SELECT "REGISTRO_ABATE"."ID_REGISTRO_ABATE" AS "ID_REGISTRO_ABATE", "REGISTRO_ABATE"."PESO" AS "PESO" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE") AS "V")sql"},
        Row{"SELECT NVL(V.ID, 0) A FROM QUIRA_PEC.REGISTRO_ABATE R, (SELECT ID_LOTE_ABATE ID FROM "
            "QUIRA_PEC.LOTE_ABATE) V WHERE V.ID (+) = R.ID_LOTE_ABATE",
            R"sql(SELECT ifnull("V"."ID", 0) AS "A" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "R" LEFT JOIN (SELECT "LOTE_ABATE"."ID_LOTE_ABATE" AS "ID" FROM "QUIRA_PEC.LOTE_ABATE" AS "LOTE_ABATE") AS "V" ON ("V"."ID" = "R"."ID_LOTE_ABATE"))sql"}),
    r10::test::RowName());

// An inline view whose select list calls a database routine runs once, as a materialized
// common table expression in front of the statement (nested ones first), so that SQLite does
// not copy the call to every place the outer blocks use the column. A view that only reads
// such a view stays where it is written.
INSTANTIATE_TEST_SUITE_P(
    RoutineViews, TranslationTable,
    ::testing::Values(
        Row{"SELECT V.G, V.G || 'x' H FROM (SELECT "
            "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE, "
            "'AB') G FROM QUIRA_PEC.REGISTRO_ABATE) V",
            R"sql(WITH "V$1" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE", 'AB') AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE") SELECT "V"."G" AS "G", ora_concat("V"."G", 'x') AS "H" FROM "V$1" AS "V")sql"},
        Row{"SELECT T.G FROM (SELECT U.G FROM (SELECT 2 G FROM DUAL UNION ALL SELECT QUIRA.HORAS(1) FROM "
            "DUAL) U) T "
            "WHERE EXISTS (SELECT 1 FROM (SELECT QUIRA.PKG_QUIRA.GET_EMPRESA E FROM DUAL) WHERE E = 1)",
            R"sql(WITH "U$1" AS MATERIALIZED (SELECT 2 AS "G" FROM "DUAL" AS "DUAL" UNION ALL SELECT quira_horas(1) AS "QUIRA.HORAS(1)" FROM "DUAL" AS "DUAL"), "$v1$2" AS MATERIALIZED (SELECT quira_pkg_quira_get_empresa() AS "E" FROM "DUAL" AS "DUAL") SELECT "T"."G" AS "G" FROM (SELECT "U"."G" AS "G" FROM "U$1" AS "U") AS "T" WHERE EXISTS (SELECT 1 AS "1" FROM "$v1$2" AS "$v1" WHERE "$v1"."E" = 1))sql"},
        // The same view written twice is read once; a materialized view that leads its FROM list is read
        // first, and what follows it in the order written.
        Row{"SELECT A.G, B.G H FROM (SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) "
            "G FROM QUIRA_PEC.REGISTRO_ABATE) A, (SELECT "
            "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) G FROM "
            "QUIRA_PEC.REGISTRO_ABATE) B, (SELECT "
            "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE, 'A') G FROM "
            "QUIRA_PEC.REGISTRO_ABATE) C",
            R"sql(WITH "A$1" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE") AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE"), "C$2" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE", 'A') AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE") SELECT "A"."G" AS "G", "B"."G" AS "H" FROM "A$1" AS "A" CROSS JOIN "A$1" AS "B" CROSS JOIN "C$2" AS "C")sql"},
        Row{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, CARACTER) SELECT 1, V.G FROM (SELECT "
            "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) G FROM "
            "QUIRA_PEC.REGISTRO_ABATE) V",
            R"sql(WITH "V$1" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE") AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE") INSERT INTO temp."QUIRA.CLAUSULA_IN" ("CHAVE", "CARACTER") SELECT 1 AS "1", ora_text_column("V"."G", 4000, '"QUIRA"."CLAUSULA_IN"."CARACTER"') AS "G" FROM "V$1" AS "V")sql"}),
    r10::test::RowName());

// Parameters: one number per name without regard to case, in order of first use in the text.
INSTANTIATE_TEST_SUITE_P(
    Parameters, TranslationTable,
    ::testing::Values(
        Row{"SELECT :b X FROM DUAL WHERE DUMMY = :A AND :B = :a",
            R"sql(SELECT ? AS "X" FROM "DUAL" AS "DUAL" WHERE "DUAL"."DUMMY" = ? AND ?1 = ?2)sql"},
        // SQLite reads a hoisted view first: every parameter is numbered.
        Row{"SELECT :A X, V.G FROM (SELECT QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(ID_REGISTRO_ABATE) "
            "G "
            "FROM QUIRA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :B) V",
            R"sql(WITH "V$1" AS MATERIALIZED (SELECT quira_pec_pkg_destino_abate_concatena_destino("REGISTRO_ABATE"."ID_REGISTRO_ABATE") AS "G" FROM "QUIRA_PEC.REGISTRO_ABATE" AS "REGISTRO_ABATE" WHERE "REGISTRO_ABATE"."ID_REGISTRO_ABATE" = ora_as_number(?2)) SELECT ?1 AS "X", "V"."G" AS "G" FROM "V$1" AS "V")sql"}),
    r10::test::RowName());

// INSERT, UPDATE and DELETE, with or without FROM; the staging table is session-private.
INSTANTIATE_TEST_SUITE_P(
    Dml, TranslationTable,
    ::testing::Values(
        Row{"DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave",
            R"sql(DELETE FROM temp."QUIRA.CLAUSULA_IN" AS "CLAUSULA_IN" WHERE "CLAUSULA_IN"."CHAVE" = ora_as_number(?))sql"},
        Row{"DELETE FROM QUIRA_MAT.CAMARA C", R"sql(DELETE FROM "QUIRA_MAT.CAMARA" AS "C")sql"},
        Row{"INSERT INTO QUIRA.CLAUSULA_IN VALUES (1, 2.5, NULL, '')",
            R"sql(INSERT INTO temp."QUIRA.CLAUSULA_IN" ("CHAVE", "NUMERO", "DATA", "CARACTER") VALUES (1, 2.5, NULL, NULL))sql"},
        Row{"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, DATA) SELECT 5, DATA FROM "
            "QUIRA_PEC.LOTE_ABATE UNION ALL "
            "SELECT 5, '01/01/2027' FROM DUAL",
            R"sql(INSERT INTO temp."QUIRA.CLAUSULA_IN" ("CHAVE", "DATA") SELECT 5 AS "5", "LOTE_ABATE"."DATA" AS "DATA" FROM "QUIRA_PEC.LOTE_ABATE" AS "LOTE_ABATE" UNION ALL SELECT 5 AS "5", ora_as_date('01/01/2027') AS "'01/01/2027'" FROM "DUAL" AS "DUAL")sql"},
        Row{"UPDATE QUIRA_MAT.CAMARA C SET DESCRICAO = C.DESCRICAO || '*' WHERE C.ID_CAMARA "
            "= 1",
            R"sql(UPDATE "QUIRA_MAT.CAMARA" AS "C" SET "DESCRICAO" = ora_text_column(ora_concat("C"."DESCRICAO", '*'), 60, '"QUIRA_MAT"."CAMARA"."DESCRICAO"') WHERE "C"."ID_CAMARA" = 1)sql"}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
