// Rows of "Oracle text -> the tree after one rewrite", one table per rewrite of the translator's rule
// table, each rewrite run alone on the parsed and bound statement. The tree is written in the dialect's
// own notation (TreePrinter.h), free of any engine's aliases and quoting, so a row says what the
// rewrite means; the engines' texts are TranslationTableTest's and ServerTranslationTableTest's.
#include <gtest/gtest.h>

#include "plantdb/dialect/parser/Parser.h"
#include "plantdb/dialect/printer/TreePrinter.h"
#include "plantdb/dialect/rewrites/ArithmeticRewrite.h"
#include "plantdb/dialect/rewrites/Binder.h"
#include "plantdb/dialect/rewrites/ColumnValueRewrite.h"
#include "plantdb/dialect/rewrites/ConcatenationRewrite.h"
#include "plantdb/dialect/rewrites/CountedRowsRewrite.h"
#include "plantdb/dialect/rewrites/DateConversionRewrite.h"
#include "plantdb/dialect/rewrites/DecodeRewrite.h"
#include "plantdb/dialect/rewrites/DistinctFirstRewrite.h"
#include "plantdb/dialect/rewrites/DivisionRewrite.h"
#include "plantdb/dialect/rewrites/EmptyStringRewrite.h"
#include "plantdb/dialect/rewrites/FunctionMapping.h"
#include "plantdb/dialect/rewrites/NullOrderingRewrite.h"
#include "plantdb/dialect/rewrites/NumberConversionRewrite.h"
#include "plantdb/dialect/rewrites/NvlRewrite.h"
#include "plantdb/dialect/rewrites/OuterJoinRewrite.h"
#include "plantdb/dialect/rewrites/WindowCountRewrite.h"
#include "plantdb/dialect/rewrites/WindowRewrite.h"
#include "tests/plantdb/dialect/TestCatalog.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// Each row pairs an Oracle statement with the exact text its tree must print as after one rewrite,
// and the rows are grouped into one table per rewrite. A table is an alias of RewriteTable with
// that rewrite as template argument, so every table is its own fixture type with its own TEST_P
// and row list. Each case takes the same path: parse, empty-string rewrite, bind against the test
// catalog, the one rewrite, print, compare. Constructs that belong to other rewrites therefore
// stay in Oracle's form in the expected text. Cases share no tree, but their results depend on the
// test catalog's column types, sizes, keys and nullability.
struct Row {
    // A phrase that states the rule the row proves. The same phrase may appear in two tables, as
    // "both sides may be NULL" does in the two DECODE tables.
    const char* name;
    // Long statements are split into adjacent literals that the compiler joins, so the blank
    // between two words must sit inside one of the pieces.
    const char* oracle;
    // Compared character by character, so spacing, parentheses and letter case all count. Raw
    // literals are used where the text itself holds double quotes.
    const char* tree;
};

// gtest finds this through argument-dependent lookup, so it must stay in Row's namespace. Without
// it a failing case would be shown as the raw bytes of three pointers.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Has the signature RewriteTable needs and does nothing, so the Bound table prints the tree just
// as binding leaves it.
void unchanged(ast::Statement&) {}

// RewriteTable takes a function of one argument, so the DECODE mode is fixed here. In this mode a
// NULL that could meet another NULL is replaced by an empty blob, which an ordinary CASE can
// compare.
void decodeWithKeys(ast::Statement& statement) {
    rewriteDecode(statement, DecodeNulls::EmptyBlobKey);
}

// The same adapter for the other mode: the operand and the NULL search values stay as written, and
// the CASE node carries a mark that the tree printer shows as NULL-SAFE.
void decodeNullSafe(ast::Statement& statement) {
    rewriteDecode(statement, DecodeNulls::MarkedNullSafe);
}

// The statement as the translator hands it to its rules, then the one rewrite.
template <void (*Rewrite)(ast::Statement&)>
class RewriteTable : public ::testing::TestWithParam<Row> {
protected:
    // Builds a fresh tree for each call and changes it in place step by step, so the order of the
    // steps is part of what the expected texts rely on.
    static std::string rewritten(const char* oracle) {
        ast::Statement statement = parseStatement(oracle);
        // Oracle reads a zero-length string as NULL. Running this before binding lets the binder
        // and the rewrite under test see the same tree.
        rewriteEmptyStrings(statement);
        // The rewrites depend on what binding learns from the catalog: Nvl needs to know which
        // columns are NOT NULL, DateComparisons which are DATE, ColumnValues their sizes. Run on
        // an unbound tree they would have no such facts to decide by.
        bind(statement, test::testCatalog(), {});
        // Returns nothing and edits the tree. Where the rewrite does not apply it must leave the
        // tree alone, which the rows that "stay" check by expecting their input back.
        Rewrite(statement);
        return printTree(statement);
    }
};

// The notation itself, on the bound tree no rule has touched: aliases and names as written, stars
// spelt out, Oracle's operators, parameters by name.
using Bound = RewriteTable<unchanged>;
// gtest ties this body to its rows by the alias name, so the alias, the TEST_P and the
// INSTANTIATE_TEST_SUITE_P below must agree. A TEST_P without rows would test nothing.
TEST_P(Bound, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Fixes the notation the other tables are read in. Unquoted names print in upper case and a quoted
// name keeps its case and quotes; a column alias gets AS, a table alias does not; != prints as <>;
// a parameter keeps its case. The star becomes the three columns of CAMARA in catalog order, so
// adding a column to that table in the test catalog changes the expected text.
INSTANTIATE_TEST_SUITE_P(
    DialectNotation, Bound,
    ::testing::Values(
        Row{"aliases and operators as written",
            "select d.sigla sigla_destino, d.descricao \"Descrição\" from quira_pec.destino_abate d where "
            "d.ativo != 0 and not (d.prioridade > -1 or d.sigla like 'A%')",
            R"sql(SELECT D.SIGLA AS SIGLA_DESTINO, D.DESCRICAO AS "Descrição" FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.ATIVO <> 0 AND NOT (D.PRIORIDADE > -1 OR D.SIGLA LIKE 'A%'))sql"},
        Row{"a star spelt out", "SELECT * FROM QUIRA_MAT.CAMARA C",
            "SELECT ID_CAMARA, CODIGO_CAMARA, DESCRICAO FROM QUIRA_MAT.CAMARA C"},
        Row{"a compound, its order and a parameter",
            "SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE MINUS SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE "
            "WHERE ATIVO = :ativo ORDER BY 1",
            "SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE MINUS SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE "
            "ATIVO = :ativo ORDER BY 1"},
        Row{"outer-join marks before their rule",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D WHERE "
            "D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE"},
        Row{"a block of calls", "begin quira.pkg_quira.set_empresa(:empresa); quira.set_nls_parameters; end;",
            "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); QUIRA.SET_NLS_PARAMETERS; END;"},
        Row{"a role and its password as written", "SET ROLE quira_user IDENTIFIED BY \"Se gr3do!\"",
            R"sql(SET ROLE QUIRA_USER IDENTIFIED BY "Se gr3do!")sql"},
        Row{"DML with its alias", "DELETE FROM QUIRA_PEC.DESTINO_ABATE d WHERE d.sigla IS NOT NULL",
            "DELETE FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.SIGLA IS NOT NULL"}),
    r10::test::RowName());

// SQLite and the server.
using Windows = RewriteTable<rewriteWindows>;
// The rewrite may drop an ordering or a window only when every row of the partition would get the
// same value without it.
TEST_P(Windows, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Rows of one partition share D.SIGLA, so ordering by it makes them all peers, and the default
// frame reaches the last peer: in a partition of three rows each already counts 3. For the same
// reason MAX(D.SIGLA) is the row's own value. Ordering by D.PRIORIDADE is different: priorities 1,
// 2, 3 give running sums 1, 3, 6 rather than 6 throughout. The last row shows that only a plain
// column is replaced, even when the partition repeats the same expression.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Windows,
    ::testing::Values(
        Row{"ordered only by its partition the ordering goes",
            "SELECT COUNT(*) OVER (PARTITION BY D.SIGLA ORDER BY D.SIGLA DESC) FROM QUIRA_PEC.DESTINO_ABATE "
            "D",
            "SELECT COUNT(*) OVER (PARTITION BY D.SIGLA) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"MAX of a partition column is the row's own",
            "SELECT MAX(D.SIGLA) OVER (PARTITION BY D.ATIVO, D.SIGLA) M FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT D.SIGLA AS M FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"ordered by another column stays",
            "SELECT SUM(D.PRIORIDADE) OVER (PARTITION BY D.SIGLA ORDER BY D.PRIORIDADE) FROM "
            "QUIRA_PEC.DESTINO_ABATE D",
            "SELECT SUM(D.PRIORIDADE) OVER (PARTITION BY D.SIGLA ORDER BY D.PRIORIDADE) FROM "
            "QUIRA_PEC.DESTINO_ABATE D"},
        Row{"MAX of an expression stays",
            "SELECT MAX(D.PRIORIDADE + 1) OVER (PARTITION BY D.PRIORIDADE + 1) FROM QUIRA_PEC.DESTINO_ABATE "
            "D",
            "SELECT MAX(D.PRIORIDADE + 1) OVER (PARTITION BY D.PRIORIDADE + 1) FROM QUIRA_PEC.DESTINO_ABATE "
            "D"}),
    r10::test::RowName());

// SQLite only: the server counts a partition without sorting every row the block selects.
using CountedRows = RewriteTable<rewriteCountedRows>;
// The rewrite needs a DISTINCT block whose outer part reads only the master, D, because L exists
// only inside the grouped sub-query afterwards. DISTINCT matters too: the new block yields one row
// for each key instead of one for each joined row. The master must also have a key to group by,
// and the block's windows must all be plain COUNT(*) without an ORDER BY.
TEST_P(CountedRows, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Suppose destinations 1 and 2 both have ATIVO 1, with 3 and 2 lots. The sub-query yields (1, 3)
// and (2, 2), and SUM over ATIVO gives 5, the same as counting the five joined rows. The WHERE
// moves inside, so rows are filtered before they are counted. The join back to D is an outer one
// because lots without a destination form a group whose K1 is NULL; an inner join would lose that
// group and its count.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, CountedRows,
    ::testing::Values(
        Row{"a count of the rows under a master's columns sums the rows counted by the master's key",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO) N FROM QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND L.SEQUENCIA > "
            ":S",
            R"(SELECT DISTINCT D.SIGLA, SUM("$rows1".N) OVER (PARTITION BY D.ATIVO) AS N FROM (SELECT D.ID_DESTINO_ABATE AS K1, COUNT(*) AS N FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE(+) AND L.SEQUENCIA > :S GROUP BY D.ID_DESTINO_ABATE) "$rows1", QUIRA_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE(+) = "$rows1".K1)"},
        Row{"several counts, of a key expression, of every row and in the ORDER BY, sum the same rows",
            "SELECT DISTINCT D.ATIVO, COUNT(*) OVER (PARTITION BY NVL(D.PRIORIDADE, 0) + D.ATIVO) A, "
            "COUNT(*) OVER () T FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
            "ORDER BY COUNT(*) OVER ()",
            R"(SELECT DISTINCT D.ATIVO, SUM("$rows1".N) OVER (PARTITION BY NVL(D.PRIORIDADE, 0) + D.ATIVO) AS A, SUM("$rows1".N) OVER () AS T FROM (SELECT D.ID_DESTINO_ABATE AS K1, COUNT(*) AS N FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D GROUP BY D.ID_DESTINO_ABATE) "$rows1", QUIRA_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE(+) = "$rows1".K1 ORDER BY SUM("$rows1".N) OVER ())"},
        Row{"a block that reads every item stays",
            "SELECT DISTINCT L.SEQUENCIA, COUNT(*) OVER (PARTITION BY D.ATIVO) N FROM "
            "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DISTINCT L.SEQUENCIA, COUNT(*) OVER (PARTITION BY D.ATIVO) AS N FROM "
            "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D"},
        Row{"columns of an inline view have no key and stay",
            "SELECT DISTINCT T.SIGLA, COUNT(*) OVER (PARTITION BY T.SIGLA) N FROM (SELECT SIGLA FROM "
            "QUIRA_PEC.DESTINO_ABATE) T, QUIRA_PEC.LOTE_ABATE L",
            "SELECT DISTINCT T.SIGLA, COUNT(*) OVER (PARTITION BY T.SIGLA) AS N FROM (SELECT SIGLA FROM "
            "QUIRA_PEC.DESTINO_ABATE) T, QUIRA_PEC.LOTE_ABATE L"},
        Row{"another window beside the count stays",
            "SELECT DISTINCT D.ATIVO, COUNT(*) OVER (PARTITION BY D.ATIVO) N, MAX(D.PRIORIDADE) OVER "
            "(PARTITION BY D.ATIVO) P FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DISTINCT D.ATIVO, COUNT(*) OVER (PARTITION BY D.ATIVO) AS N, MAX(D.PRIORIDADE) OVER "
            "(PARTITION BY D.ATIVO) AS P FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D"},
        Row{"a running count stays",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO ORDER BY D.SIGLA) N FROM "
            "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO ORDER BY D.SIGLA) AS N FROM "
            "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite only: the server counts a partition without sorting every row the block selects.
using WindowCounts = RewriteTable<rewriteWindowCounts>;
// Here the window is replaced by a scalar sub-query that looks up the row's partition in a grouped
// copy of the block. Only a count over the whole partition can be looked up this way: with two
// rows A and B in a partition, a running count gives 1 and 2, while the lookup would give 2 for
// both.
TEST_P(WindowCounts, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// With ATIVO values 1, 1, 0 the copy holds (1, 2) and (0, 1), and each row fetches the N of its
// own ATIVO. The lookup compares with IS because SQLite's = is never true for NULL, so a partition
// whose ATIVO is NULL would get no count. The WHERE is repeated in the copy so that both count the
// same rows, which makes :P appear twice under one name.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, WindowCounts,
    ::testing::Values(
        Row{"a partition count of a DISTINCT block is looked up in a grouped copy",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO) N FROM QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.PRIORIDADE > :P",
            R"(SELECT DISTINCT D.SIGLA, (SELECT "$count1".N AS N FROM (SELECT D.ATIVO AS K1, COUNT(*) AS N FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.PRIORIDADE > :P GROUP BY D.ATIVO) "$count1" WHERE "$count1".K1 IS D.ATIVO) AS N FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.PRIORIDADE > :P)"},
        Row{"a running count reads other rows and stays",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO ORDER BY D.SIGLA) N FROM "
            "QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO ORDER BY D.SIGLA) AS N FROM "
            "QUIRA_PEC.DESTINO_ABATE D"},
        Row{"without DISTINCT the window stays",
            "SELECT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO) N FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO) AS N FROM QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite only: the server computes a DISTINCT block's select list after removing the copies by itself.
using DistinctFirst = RewriteTable<rewriteDistinctFirst>;
// The inner block removes copies on the bare columns, so the expressions are computed once for
// each distinct combination instead of once for each joined row.
TEST_P(DistinctFirst, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// The outer DISTINCT must stay, because different columns can give the same text: 'A-B' with 'C'
// and 'A' with 'B-C' both become 'A-B-C'. The ORDER BY moves to the outer block, since a
// sub-query's order is not guaranteed to survive, and its column is renamed to C1 like the others.
// With columns alone there is nothing to compute later, so the block stays.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, DistinctFirst,
    ::testing::Values(
        Row{"functions of the select list are computed on the distinct columns",
            "SELECT DISTINCT L.SEQUENCIA, D.SIGLA || '-' || D.DESCRICAO N FROM QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE ORDER BY L.SEQUENCIA",
            R"(SELECT DISTINCT "$distinct1".C1, "$distinct1".C2 || '-' || "$distinct1".C3 AS N FROM (SELECT DISTINCT L.SEQUENCIA AS C1, D.SIGLA AS C2, D.DESCRICAO AS C3 FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE) "$distinct1" ORDER BY "$distinct1".C1)"},
        Row{"a select list of columns alone stays",
            "SELECT DISTINCT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DISTINCT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite and the server.
using OuterJoins = RewriteTable<rewriteOuterJoins>;
// The (+) marks are still printed after the rewrite because the terms move into the ON clause
// unchanged; the LEFT JOIN is what now carries the meaning.
TEST_P(OuterJoins, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, OuterJoins,
    ::testing::Values(
        Row{"the marked term moves into the join",
            "SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE AND L.SEQUENCIA > 1",
            "SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L LEFT JOIN QUIRA_PEC.DESTINO_ABATE D ON "
            "(D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE) WHERE L.SEQUENCIA > 1"},
        Row{"every term of one item joins it",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
            "WHERE D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE AND D.ATIVO(+) = 1",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L LEFT JOIN QUIRA_PEC.DESTINO_ABATE D ON "
            "(D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE AND D.ATIVO(+) = 1)"},
        Row{"an item written first joins after the items it needs",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.DESTINO_ABATE D, QUIRA_PEC.LOTE_ABATE L, "
            "QUIRA_PEC.REGISTRO_ABATE R "
            "WHERE D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE AND R.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
            "SELECT L.SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.REGISTRO_ABATE R LEFT JOIN "
            "QUIRA_PEC.DESTINO_ABATE D ON (D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE) WHERE R.ID_LOTE_ABATE "
            "= L.ID_LOTE_ABATE"},
        Row{"inside a sub-query",
            "SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE "
            "D "
            "WHERE D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE)",
            "SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L LEFT JOIN "
            "QUIRA_PEC.DESTINO_ABATE D ON (D.ID_DESTINO_ABATE(+) = L.ID_DESTINO_ABATE))"}),
    r10::test::RowName());

// SQLite and the server.
using Nvl = RewriteTable<rewriteNvl>;
// Only calls whose first argument can never be NULL are removed. Those that remain keep the name
// NVL; turning it into ifnull is the work of mapFunctions.
TEST_P(Nvl, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// NOT NULL in the catalog is not enough on its own: an outer-joined item without a match yields
// NULL in every column, so the (+) mark keeps the call in the second row. In the third,
// NVL(D.SIGLA, 'y') can never be NULL because 'y' is not, so the outer NVL and D.DESCRICAO go
// while the inner one stays.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Nvl,
    ::testing::Values(
        Row{"a NOT NULL column is itself, a nullable one keeps NVL",
            "SELECT NVL(R.ID_REGISTRO_ABATE, 0), NVL(R.PESO, 0) FROM QUIRA_PEC.REGISTRO_ABATE R",
            "SELECT R.ID_REGISTRO_ABATE, NVL(R.PESO, 0) FROM QUIRA_PEC.REGISTRO_ABATE R"},
        Row{"a NOT NULL column of an outer-joined item keeps NVL",
            "SELECT NVL(R.ID_REGISTRO_ABATE, 0) FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.REGISTRO_ABATE R "
            "WHERE R.ID_LOTE_ABATE(+) = L.ID_LOTE_ABATE",
            "SELECT NVL(R.ID_REGISTRO_ABATE, 0) FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.REGISTRO_ABATE R "
            "WHERE R.ID_LOTE_ABATE(+) = L.ID_LOTE_ABATE"},
        Row{"a literal, and an NVL never NULL as the first side",
            "SELECT NVL('x', D.SIGLA), NVL(NVL(D.SIGLA, 'y'), D.DESCRICAO) FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT 'x', NVL(D.SIGLA, 'y') FROM QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite and the server.
using NumberConversions = RewriteTable<rewriteNumberConversions>;
// Oracle converts the text side when text meets a number, so the wrapper goes on the text even
// when that is the column. A parameter compared with a number column is treated as text.
TEST_P(NumberConversions, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Only mixed types are touched: D.SIGLA = 'A' stays, and in IN ('1', 2) just the '1' is wrapped.
// DECODE follows its first search value instead. With '1' first, the operand and the later 2
// become text; with 1 first, the operand and the later '2' become numbers. The results 'um' and
// 'dois' take no part in the comparison and stay as they are.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, NumberConversions,
    ::testing::Values(
        Row{"the text side of a comparison with a number",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.SIGLA = 5 AND D.SIGLA = 'A' AND D.PRIORIDADE > "
            ":p",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE ora_as_number(D.SIGLA) = 5 AND D.SIGLA = 'A' AND "
            "D.PRIORIDADE > ora_as_number(:p)"},
        Row{"every text operand of IN and BETWEEN with a number among them",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.PRIORIDADE IN ('1', 2) AND D.PRIORIDADE "
            "BETWEEN '1' AND 9",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.PRIORIDADE IN (ora_as_number('1'), 2) AND "
            "D.PRIORIDADE BETWEEN ora_as_number('1') AND 9"},
        Row{"IN a sub-query of the other type",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE D.SIGLA IN (SELECT C.CODIGO_CAMARA FROM "
            "QUIRA_MAT.CAMARA C)",
            "SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE D WHERE ora_as_number(D.SIGLA) IN (SELECT C.CODIGO_CAMARA "
            "FROM QUIRA_MAT.CAMARA C)"},
        Row{"DECODE's operand and later search values to the first one's type",
            "SELECT DECODE(D.PRIORIDADE, '1', 'um', 2, 'dois'), DECODE(D.SIGLA, 1, 'um', '2', 'dois') FROM "
            "QUIRA_PEC.DESTINO_ABATE D",
            "SELECT DECODE(ora_to_char(D.PRIORIDADE), '1', 'um', ora_to_char(2), 'dois'), "
            "DECODE(ora_as_number(D.SIGLA), 1, 'um', ora_as_number('2'), 'dois') FROM "
            "QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite only: a NULL meets a NULL as the empty blob on both sides.
using DecodeWithKeys = RewriteTable<decodeWithKeys>;
// DECODE treats two NULLs as equal, but CASE x WHEN NULL never matches, so a plain CASE would send
// a NULL operand to ELSE.
TEST_P(DecodeWithKeys, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// The server only: the CASE compares NULL-safely itself.
using DecodeNullSafe = RewriteTable<decodeNullSafe>;
// Two of the statements are the same as in the DecodeWithKeys table, so the two modes can be
// compared row by row.
TEST_P(DecodeNullSafe, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// For a NULL sigla, ifnull gives zeroblob(0), which equals the key in WHEN, and the result is
// 'sem'; 'A' stays 'A' and gives 'com'. A blob never equals a text or a number in SQLite, so the
// key cannot be mistaken for a real value. Keys are needed only when both sides may be NULL. If
// either side cannot be, WHEN NULL has nothing to match, or a NULL operand rightly falls to ELSE,
// and the plain CASE is enough.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, DecodeWithKeys,
    ::testing::Values(
        Row{"both sides may be NULL",
            "SELECT DECODE(D.SIGLA, NULL, 'sem', 'com') FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT CASE ifnull(D.SIGLA, zeroblob(0)) WHEN zeroblob(0) THEN 'sem' ELSE 'com' END FROM "
            "QUIRA_PEC.DESTINO_ABATE D"},
        Row{"an operand never NULL is a plain CASE",
            "SELECT DECODE(R.ID_REGISTRO_ABATE, 1, 'um', NULL, 'nulo') FROM QUIRA_PEC.REGISTRO_ABATE R",
            "SELECT CASE R.ID_REGISTRO_ABATE WHEN 1 THEN 'um' WHEN NULL THEN 'nulo' END FROM "
            "QUIRA_PEC.REGISTRO_ABATE R"},
        Row{"search values never NULL are a plain CASE",
            "SELECT DECODE(D.PRIORIDADE, 1, 'um', 2, 'dois', 'outro') FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT CASE D.PRIORIDADE WHEN 1 THEN 'um' WHEN 2 THEN 'dois' ELSE 'outro' END FROM "
            "QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());
// The mark appears under the same condition as the blob keys, when both sides may be NULL. The
// second row has no default, so the CASE has no ELSE and yields NULL when nothing matches, as
// DECODE does.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, DecodeNullSafe,
    ::testing::Values(
        Row{"both sides may be NULL",
            "SELECT DECODE(D.SIGLA, NULL, 'sem', 'com') FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT CASE NULL-SAFE D.SIGLA WHEN NULL THEN 'sem' ELSE 'com' END FROM QUIRA_PEC.DESTINO_ABATE "
            "D"},
        Row{"an operand never NULL is a plain CASE",
            "SELECT DECODE(R.ID_REGISTRO_ABATE, 1, 'um', NULL, 'nulo') FROM QUIRA_PEC.REGISTRO_ABATE R",
            "SELECT CASE R.ID_REGISTRO_ABATE WHEN 1 THEN 'um' WHEN NULL THEN 'nulo' END FROM "
            "QUIRA_PEC.REGISTRO_ABATE R"}),
    r10::test::RowName());

// SQLite and the server.
using Concatenation = RewriteTable<rewriteConcatenation>;
// Oracle's || treats a NULL operand as empty text, while in SQLite and PostgreSQL one NULL makes
// the whole result NULL, so the operator cannot be kept.
TEST_P(Concatenation, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Joining text gives the same result however it is grouped, so a parenthesised chain can be
// flattened into the outer call. A number is passed on as it is, but a date is wrapped first,
// without a format argument, and the binder's column type decides which is which.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Concatenation,
    ::testing::Values(
        Row{"a chain is one call", "SELECT D.SIGLA || '-' || D.DESCRICAO FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_concat(D.SIGLA, '-', D.DESCRICAO) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"a parenthesised chain joins the outer one",
            "SELECT D.SIGLA || ('-' || D.PRIORIDADE) FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_concat(D.SIGLA, '-', D.PRIORIDADE) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"a date is text in the session's format first",
            "SELECT 'lote de ' || L.DATA FROM QUIRA_PEC.LOTE_ABATE L",
            "SELECT ora_concat('lote de ', ora_date_to_char(L.DATA)) FROM QUIRA_PEC.LOTE_ABATE L"}),
    r10::test::RowName());

// SQLite only: the server's printer divides as Oracle does.
using Division = RewriteTable<rewriteDivision>;
// SQLite divides two integers as integers, so 7 / 2 would give 3 where Oracle gives 3.5.
TEST_P(Division, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Unlike a chain of sums, divisions nest: a / b / 2 must be (a / b) / 2, so the left division
// becomes the first argument of the outer call. The second row checks that a division in a
// condition is found and that a whole sub-query can be its operand.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Division,
    ::testing::Values(
        Row{"each division is a call, the left one inside",
            "SELECT (D.PRIORIDADE + 1) / D.ATIVO / 2 FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_div(ora_div((D.PRIORIDADE + 1), D.ATIVO), 2) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"in a condition, of a sub-query",
            "SELECT 1 FROM DUAL WHERE (SELECT MAX(D.PRIORIDADE) FROM QUIRA_PEC.DESTINO_ABATE D) / 2 > 1",
            "SELECT 1 FROM DUAL WHERE ora_div((SELECT MAX(D.PRIORIDADE) FROM QUIRA_PEC.DESTINO_ABATE D), 2) "
            "> 1"}),
    r10::test::RowName());

// SQLite and the server.
using DateComparisons = RewriteTable<rewriteDateComparisons>;
// SYSDATE counts as a date here although it is not yet a function call, so comparing it with a
// DATE column needs no conversion.
TEST_P(DateComparisons, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// Oracle turns text into a DATE when the other side is one, so each text operand is wrapped
// separately: both ends of BETWEEN and each member of IN. In the INSERT the value is matched to
// its column by position, so the date text is wrapped for DATA while the 1 for CHAVE is left.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, DateComparisons,
    ::testing::Values(
        Row{"the other side of a comparison, a date with a date stays",
            "SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L WHERE L.DATA = :data AND L.DATA <= SYSDATE",
            "SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L WHERE L.DATA = ora_as_date(:data) AND L.DATA <= SYSDATE"},
        Row{"BETWEEN and IN",
            "SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L WHERE L.DATA BETWEEN '01/12/2026' AND "
            "'31/12/2026' OR L.DATA IN "
            "('15/12/2026')",
            "SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L WHERE L.DATA BETWEEN ora_as_date('01/12/2026') AND "
            "ora_as_date('31/12/2026') OR L.DATA IN (ora_as_date('15/12/2026'))"},
        Row{"a value given to a DATE column",
            "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, '15/12/2026')",
            "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, ora_as_date('15/12/2026'))"}),
    r10::test::RowName());

// SQLite only: the server's printer checks each partial result itself.
using Arithmetic = RewriteTable<rewriteArithmetic>;
// A chain of + and - or of * becomes one call with all its operands, and parentheses around a
// single operand are dropped.
TEST_P(Arithmetic, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// The first argument of ora_sum holds one sign for each operand after the first, so '-+' with 5,
// 1, 2 means 5 - 1 + 2 = 6. Products need no such string because every operator is the same. A
// change of type ends a chain: L.DATA + 1 is a date and gets ora_date_sum, while subtracting
// another date from it gives a number of days, so the outer call is ora_sum.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Arithmetic,
    ::testing::Values(
        Row{"a chain of sums is one call with its signs",
            "SELECT D.PRIORIDADE - 1 + D.ATIVO FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_sum('-+', D.PRIORIDADE, 1, D.ATIVO) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"a chain of products", "SELECT D.PRIORIDADE * 2 * (D.ATIVO) FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_mul(D.PRIORIDADE, 2, D.ATIVO) FROM QUIRA_PEC.DESTINO_ABATE D"},
        Row{"a date sum inside a number sum", "SELECT L.DATA + 1 - L.DATA FROM QUIRA_PEC.LOTE_ABATE L",
            "SELECT ora_sum('-', ora_date_sum('+', L.DATA, 1), L.DATA) FROM QUIRA_PEC.LOTE_ABATE L"}),
    r10::test::RowName());

// SQLite and the server.
using Functions = RewriteTable<mapFunctions>;
// Pseudo-columns and routines written without parentheses become calls with an empty argument
// list.
TEST_P(Functions, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// TO_CHAR is one name in Oracle but maps to two functions, chosen by the bound type of its first
// argument: a date gives ora_date_to_char and keeps the format, a number gives ora_to_char. A
// packaged routine's schema, package and name are joined with underscores in lower case.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, Functions,
    ::testing::Values(
        Row{"Oracle's functions and pseudo-columns",
            "SELECT SUBSTR(D.SIGLA, 1, 2), NVL(D.SIGLA, 'x'), SYSDATE, USER FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT ora_substr(D.SIGLA, 1, 2), ifnull(D.SIGLA, 'x'), ora_sysdate(), ora_user() FROM "
            "QUIRA_PEC.DESTINO_ABATE D"},
        Row{"TO_CHAR by its argument's type",
            "SELECT TO_CHAR(L.DATA, 'DD/MM/YYYY'), TO_CHAR(L.SEQUENCIA) FROM QUIRA_PEC.LOTE_ABATE L",
            "SELECT ora_date_to_char(L.DATA, 'DD/MM/YYYY'), ora_to_char(L.SEQUENCIA) FROM "
            "QUIRA_PEC.LOTE_ABATE L"},
        Row{"a routine without parentheses, group functions keep their names",
            "SELECT QUIRA.PKG_QUIRA.GET_EMPRESA, COUNT(*), MAX(D.SIGLA) FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT quira_pkg_quira_get_empresa(), COUNT(*), MAX(D.SIGLA) FROM QUIRA_PEC.DESTINO_ABATE D"}),
    r10::test::RowName());

// SQLite only: the server sorts NULLs as Oracle does.
using NullOrdering = RewriteTable<rewriteNullOrdering>;
// SQLite treats NULL as the smallest value and Oracle sorts it as the largest: ascending, NULL, 1,
// 2 comes out in that order in SQLite but as 1, 2, NULL in Oracle.
TEST_P(NullOrdering, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// The default depends on the direction of each key, so every key gets its own clause, and one
// already written, like the one on D.ATIVO, is not replaced. Inside a window the order decides
// which rows a running sum has taken in so far, so a wrong NULL position would change values and
// not only the order of rows.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, NullOrdering,
    ::testing::Values(
        Row{"last ascending, first descending, as written when written",
            "SELECT D.SIGLA FROM QUIRA_PEC.DESTINO_ABATE D ORDER BY D.SIGLA, D.PRIORIDADE DESC, D.ATIVO "
            "NULLS FIRST",
            "SELECT D.SIGLA FROM QUIRA_PEC.DESTINO_ABATE D ORDER BY D.SIGLA NULLS LAST, D.PRIORIDADE DESC "
            "NULLS FIRST, D.ATIVO NULLS FIRST"},
        Row{"a window's order too",
            "SELECT SUM(D.ATIVO) OVER (ORDER BY D.PRIORIDADE DESC) FROM QUIRA_PEC.DESTINO_ABATE D",
            "SELECT SUM(D.ATIVO) OVER (ORDER BY D.PRIORIDADE DESC NULLS FIRST) FROM QUIRA_PEC.DESTINO_ABATE "
            "D"}),
    r10::test::RowName());

// SQLite and the server.
using ColumnValues = RewriteTable<rewriteColumnValues>;
// A value is wrapped when it might not fit its column as it stands: a parameter, a computed
// expression, or a literal with too many digits.
TEST_P(ColumnValues, GivesTheTree) {
    EXPECT_EQ(rewritten(GetParam().oracle), GetParam().tree);
}
// The numbers passed are the column's precision and scale, or its text length, and the text call
// also gets the column's quoted name. For precision 4 and scale 2, 5.756 has a decimal too many
// and is wrapped, since Oracle would store 5.76. The literals 7 and 'ABC' fit and stay bare, as
// does NULL. PRIORIDADE + 1 is wrapped because 9999 + 1 no longer fits in four digits. A column
// without a size sets no limit to apply, so even the parameter :n passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    DialectRewrite, ColumnValues,
    ::testing::Values(
        Row{"values fitted to sized columns",
            "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH) VALUES (:id, :sigla, "
            "5.756)",
            R"sql(INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH) VALUES (ora_number_column(:id, 10, 0), ora_text_column(:sigla, 10, '"QUIRA_PEC"."DESTINO_ABATE"."SIGLA"'), ora_number_column(5.756, 4, 2)))sql"},
        Row{"literals the columns hold as written",
            "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH) VALUES (7, 'ABC', "
            "NULL)",
            "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH) VALUES (7, 'ABC', "
            "NULL)"},
        Row{"an assigned value",
            "UPDATE QUIRA_PEC.DESTINO_ABATE D SET PRIORIDADE = PRIORIDADE + 1 WHERE D.ATIVO = 1",
            "UPDATE QUIRA_PEC.DESTINO_ABATE D SET PRIORIDADE = ora_number_column(PRIORIDADE + 1, 4, 0) WHERE "
            "D.ATIVO = 1"},
        Row{"unsized NUMBER and DATE columns keep their values",
            "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (1, :n, SYSDATE)",
            "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (1, :n, SYSDATE)"}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
