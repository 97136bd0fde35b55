// The plant catalog and its SQLite DDL: the tables and routines other parts resolve through the
// catalog, and the database the DDL builds from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "plantdb/catalog/PlantSchema.h"
#include "tests/plantdb/catalog/SqliteTestConnection.h"
#include "tests/support/RowNames.h"

namespace plantdb::catalog {
namespace {

using test::exec;
using test::scalar;

const Catalog& plant() {
    return Catalog::plant();
}

// Runs the statements in the order the catalog gives them and opens no transaction of its own; a
// caller who wants them as one unit wraps the call, as the staging test does.
void createDatabase(sqlite3* db) {
    for (const auto& statement : schemaStatements(plant()))
        exec(db, statement);
}

// Has to run on each connection that uses the staging table, not once per database: a connection
// that skipped it does not find that table, as the last test shows.
void startSession(sqlite3* db) {
    for (const auto& statement : sessionStatements(plant()))
        exec(db, statement);
}

TEST(PlantCatalog, HoldsEveryPlantTable) {
    std::vector<std::string> names;
    for (const auto& table : plant().tables())
        names.push_back(table.sqliteName());
    // Sorting makes the check independent of the catalog's own order, so the expected list must be
    // kept in byte order. There "." comes before "_", which puts the QUIRA tables ahead of
    // QUIRA_FIS. A table added to the catalog needs its line here.
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected{
        "DUAL",
        "QUIRA.CLAUSULA_IN",
        "QUIRA.USUARIO_EMPRESA",
        "QUIRA_FIS.EMPRESA",
        "QUIRA_MAT.ALMOXARIFADO",
        "QUIRA_MAT.CAMARA",
        "QUIRA_MAT.ENDERECO_ALMOXARIFADO",
        "QUIRA_PCP.LINHA_PRODUCAO",
        "QUIRA_PEC.DESTINO_ABATE",
        "QUIRA_PEC.DESTINO_REGISTRO_ABATE",
        "QUIRA_PEC.DIA",
        "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA",
        "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM",
        "QUIRA_PEC.HISTORICO_ANOMALIA",
        "QUIRA_PEC.LOTE_ABATE",
        "QUIRA_PEC.MOTIVO_DESCLASSIFICACAO",
        "QUIRA_PEC.ORDEM_COMPRA_GADO",
        "QUIRA_PEC.PARAMETROS",
        "QUIRA_PEC.PROPRIEDADE_RURAL",
        "QUIRA_PEC.REGISTRO_ABATE",
        "QUIRA_PEC.TIPIFICACAO_GADO",
        "QUIRA_VEN.ENTIDADE",
    };
    EXPECT_EQ(names, expected);
}

TEST(PlantCatalog, OnlyDualIsPublicAndOnlyTheStagingTableIsPerSession) {
    for (const auto& table : plant().tables()) {
        // Comparing two conditions checks both directions: DUAL must not require the role, and
        // each other table must. The next line does the same for the staging table.
        EXPECT_EQ(table.requiresRole, table.sqliteName() != "DUAL") << table.sqliteName();
        EXPECT_EQ(table.sessionPrivate, table.sqliteName() == "QUIRA.CLAUSULA_IN") << table.sqliteName();
    }
}

// One column as the catalog must declare it. The schema is an empty string for DUAL, never null,
// since PrintTo reads its first character.
struct DeclaredColumn {
    const char* schema;
    const char* table;
    const char* column;
    ColumnType type;
    bool nullable;
};

// Leaves out the dot when there is no schema: "DUAL.DUMMY", but
// "QUIRA_FIS.EMPRESA.CODIGO_EMPRESA".
void PrintTo(const DeclaredColumn& row, std::ostream* out) {
    *out << (*row.schema ? std::string(row.schema) + "." : std::string()) << row.table << "." << row.column;
}

class DeclaredColumnTest : public ::testing::TestWithParam<DeclaredColumn> {};

TEST_P(DeclaredColumnTest, HasOraclesDeclaredType) {
    const auto& expected = GetParam();
    const auto* table = plant().findTable(expected.schema, expected.table);
    // A fatal check, because the next line reads through the pointer; the column below is treated
    // likewise.
    ASSERT_NE(table, nullptr);
    const auto* column = table->findColumn(expected.column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->type, expected.type);
    EXPECT_EQ(column->nullable, expected.nullable);
}

// The same column name can have different types: BANDA is a NUMBER(1) in
// HISTORICO_ABERTURA_CAMARA_ITEM but a VARCHAR2(1) in DESTINO_REGISTRO_ABATE and
// HISTORICO_ANOMALIA. DATA_ABATE likewise is nullable in REGISTRO_ABATE and not in
// HISTORICO_ABERTURA_CAMARA.
INSTANTIATE_TEST_SUITE_P(
    Columns, DeclaredColumnTest,
    ::testing::Values(
        DeclaredColumn{"", "DUAL", "DUMMY", ColumnType::varchar2(1), true},
        DeclaredColumn{"QUIRA_FIS", "EMPRESA", "CODIGO_EMPRESA", ColumnType::number(4), false},
        DeclaredColumn{"QUIRA_FIS", "EMPRESA", "LOGOTIPO", ColumnType::blob(), true},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA", "TEMPERATURA_ABERTURA",
                       ColumnType::number(5, 2), true},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA_ITEM", "VALOR_PH", ColumnType::number(4, 2),
                       true},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA_ITEM", "BANDA", ColumnType::number(1), false},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA_ITEM", "ID_HISTORICO_ABERTURA_CAMARA",
                       ColumnType::number(10), false},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA", "DATA_ABATE", ColumnType::date(), false},
        DeclaredColumn{"QUIRA_PEC", "REGISTRO_ABATE", "ID_LOTE_ABATE", ColumnType::number(10), false},
        DeclaredColumn{"QUIRA_PEC", "REGISTRO_ABATE", "DATA_ABATE", ColumnType::date(), true},
        DeclaredColumn{"QUIRA_PEC", "REGISTRO_ABATE", "PROCEDENCIA_PH_B", ColumnType::number(10), true},
        DeclaredColumn{"QUIRA_PEC", "TIPIFICACAO_GADO", "MOTIVO_DESCLASSIFICACAO", ColumnType::varchar2(100),
                       true},
        DeclaredColumn{"QUIRA_PEC", "MOTIVO_DESCLASSIFICACAO", "CODIGO", ColumnType::varchar2(10), false},
        DeclaredColumn{"QUIRA_PEC", "DESTINO_REGISTRO_ABATE", "BANDA", ColumnType::varchar2(1), false},
        DeclaredColumn{"QUIRA_PEC", "HISTORICO_ANOMALIA", "BANDA", ColumnType::varchar2(1), true},
        DeclaredColumn{"QUIRA", "USUARIO_EMPRESA", "USUARIO", ColumnType::varchar2(30), false},
        DeclaredColumn{"QUIRA", "CLAUSULA_IN", "NUMERO", ColumnType::number(), true},
        DeclaredColumn{"QUIRA", "CLAUSULA_IN", "CARACTER", ColumnType::varchar2(4000), true}),
    r10::test::RowName());

// The number of arguments is a range, so that an optional one can be declared: CONCATENA_DESTINO
// takes 1 or 2, while the other routines listed have equal bounds.
struct DeclaredRoutine {
    const char* qualifiedName;
    const char* sqliteName;  // empty for a procedure
    int minArguments;
    int maxArguments;
};

void PrintTo(const DeclaredRoutine& row, std::ostream* out) {
    *out << row.qualifiedName;
}

class DeclaredRoutineTest : public ::testing::TestWithParam<DeclaredRoutine> {};

TEST_P(DeclaredRoutineTest, ResolvesToItsSqliteFunctionOrProcedure) {
    const auto& expected = GetParam();
    const auto* routine = plant().findRoutine(expected.qualifiedName);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->sqliteName, expected.sqliteName);
    EXPECT_EQ(routine->isProcedure, std::string(expected.sqliteName).empty());
    // Three facts must agree: a procedure has an empty SQLite name, the isProcedure flag and a
    // body held in the catalog; a function has a SQLite name, no flag and no body there.
    EXPECT_EQ(static_cast<bool>(routine->body), routine->isProcedure);
    EXPECT_EQ(routine->minArguments, expected.minArguments);
    EXPECT_EQ(routine->maxArguments, expected.maxArguments);
    EXPECT_TRUE(routine->requiresRole);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, DeclaredRoutineTest,
    ::testing::Values(DeclaredRoutine{"QUIRA.SET_NLS_PARAMETERS", "", 0, 0},
                      DeclaredRoutine{"QUIRA.PKG_QUIRA.SET_EMPRESA", "", 1, 1},
                      DeclaredRoutine{"quira.pkg_quira.get_empresa", "quira_pkg_quira_get_empresa", 0, 0},
                      DeclaredRoutine{"QUIRA.PERMISSAO_EMPRESA", "quira_permissao_empresa", 1, 1},
                      DeclaredRoutine{"QUIRA.DIFERENCA_DATA_HORA", "quira_diferenca_data_hora", 2, 2},
                      DeclaredRoutine{"QUIRA.HORAS", "quira_horas", 1, 1},
                      DeclaredRoutine{"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
                                      "quira_pec_pkg_destino_abate_concatena_destino", 1, 2},
                      DeclaredRoutine{"QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL",
                                      "quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl", 5,
                                      5},
                      DeclaredRoutine{"QUIRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE",
                                      "quira_pec_pkg_lote_abate_nome_pecuarista_lote", 1, 1},
                      DeclaredRoutine{"QUIRA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE",
                                      "quira_pec_pkg_lote_abate_propriedade_rural_lote", 1, 1}),
    r10::test::RowName());

class PlantDdlTest : public ::testing::Test {
protected:
    // Both steps are needed before a test can reach every catalog table, since the staging table
    // comes with the session and not with the database.
    void SetUp() override {
        createDatabase(db_.get());
        startSession(db_.get());
    }

    // Each ":memory:" connection is a database of its own, and googletest builds a new fixture for
    // each test, so rows inserted by one test are not seen by another.
    test::Connection db_ = test::openConnection(":memory:");
};

TEST_F(PlantDdlTest, EveryCatalogColumnExistsWithItsKeyAndNullability) {
    for (const auto& table : plant().tables()) {
        sqlite3_stmt* raw = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_.get(), "SELECT name, \"notnull\", pk FROM pragma_table_info(?1)", -1,
                                     &raw, nullptr),
                  SQLITE_OK);
        // Owns the statement from here on, so that it is finalized even when an ASSERT below
        // leaves the test early.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> info(raw, sqlite3_finalize);
        // SQLITE_TRANSIENT makes SQLite copy the name during the call, so the string need not live
        // until the statement is stepped.
        sqlite3_bind_text(raw, 1, table.sqliteName().c_str(), -1, SQLITE_TRANSIENT);
        std::size_t position = 0;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            // Stops at a database column the catalog does not have, before it is used as an index
            // past the end of the list.
            ASSERT_LT(position, table.columns.size()) << table.sqliteName();
            const auto& column = table.columns[position];
            const std::string where = table.sqliteName() + "." + column.name;
            EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)), column.name) << where;
            EXPECT_EQ(sqlite3_column_int(raw, 1) == 1, !column.nullable) << where;
            const auto key = std::find(table.primaryKey.begin(), table.primaryKey.end(), column.name);
            // SQLite's pk is 0 for a column outside the key and otherwise its place in the key
            // counted from 1. In a key (A, B), B is found at index 1 and must report 2, so the
            // order of the key's columns is checked too.
            const int keyPosition =
                key == table.primaryKey.end() ? 0 : static_cast<int>(key - table.primaryKey.begin()) + 1;
            EXPECT_EQ(sqlite3_column_int(raw, 2), keyPosition) << where;
            ++position;
        }
        EXPECT_EQ(position, table.columns.size()) << table.sqliteName();
    }
}

// What a stored value reads back as, by the kind of its column: numbers stay numbers (a whole one an
// integer), text keeps its spelling, a date is a REAL day count, a picture keeps its bytes.
struct StoredValue {
    // The full SQLite name, schema and dot included; the dot is part of one identifier, which is
    // why the statements put it in double quotes.
    const char* table;
    const char* key;  // a column the row needs besides the one under test
    const char* column;
    // SQL source text, pasted into the INSERT as it stands. Its own quotes decide what is stored:
    // '007' is text, 12 is a number.
    const char* stored;
    const char* readBack;  // its type and value as SQLite quotes it
};

void PrintTo(const StoredValue& row, std::ostream* out) {
    *out << row.column << " " << row.stored;
}

class StoredValueTest : public PlantDdlTest, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(StoredValueTest, ReadsBackAsItsColumnKeepsIt) {
    const StoredValue& row = GetParam();
    // The key column is always given 1, which lets the row satisfy a required key while the other
    // column is tested.
    exec(db_.get(), std::string("INSERT INTO \"") + row.table + "\" (" + row.key + ", " + row.column +
                        ") VALUES (1, " + row.stored + ")");
    // The type and the quoted value are joined into one string: '12.50' stored in NUMERO gives
    // "real" and "12.5", so "real 12.5". The SELECT has no WHERE and relies on the inserted row
    // being the only one in the table.
    EXPECT_EQ(scalar(db_.get(), std::string("SELECT typeof(") + row.column + ") || ' ' || quote(" +
                                    row.column + ") FROM \"" + row.table + "\""),
              Value{std::string(row.readBack)});
}

// The pairs show the column deciding, not the literal: '007' becomes the integer 7 in NUMERO and
// stays text in CARACTER, while the number 12 becomes the text '12' there. In DATA the whole
// number 45400 comes back as 45400.0, which a plain numeric column would have turned into an
// integer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredValueTest,
    ::testing::Values(StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "NUMERO", "'007'", "integer 7"},
                      StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "NUMERO", "7.0", "integer 7"},
                      StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "NUMERO", "'12.50'", "real 12.5"},
                      StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "CARACTER", "'007'", "text '007'"},
                      StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "CARACTER", "12", "text '12'"},
                      StoredValue{"QUIRA.CLAUSULA_IN", "CHAVE", "DATA", "45400", "real 45400.0"},
                      StoredValue{"QUIRA_FIS.EMPRESA", "CODIGO_EMPRESA", "LOGOTIPO", "X'424D'",
                                  "blob X'424D'"}),
    r10::test::RowName());

TEST_F(PlantDdlTest, DualHasExactlyOneRowX) {
    // The test inserts nothing, so the row has to come from the DDL or the session statements.
    EXPECT_EQ(scalar(db_.get(), "SELECT COUNT(*) FROM \"DUAL\""), Value{std::int64_t{1}});
    EXPECT_EQ(scalar(db_.get(), "SELECT DUMMY FROM \"DUAL\""), Value{std::string("X")});
}

TEST_F(PlantDdlTest, KeysRefuseNullAndDuplicates) {
    // SQLite does not refuse this by itself: an INTEGER PRIMARY KEY given NULL picks a number, and
    // other primary keys accept NULL unless declared NOT NULL. The refusal therefore has to come
    // from the DDL.
    EXPECT_THROW(exec(db_.get(), R"(INSERT INTO "QUIRA_PEC.DIA" (ID_DIA) VALUES (NULL))"),
                 std::runtime_error);
    // The first insert must succeed, which shows that the identical second one fails for being a
    // duplicate and not for its values.
    exec(db_.get(), R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (1, 'A', 10))");
    EXPECT_THROW(exec(db_.get(), R"(INSERT INTO "QUIRA_PEC.DESTINO_REGISTRO_ABATE" VALUES (1, 'A', 10))"),
                 std::runtime_error);
}

// The lookups the report's statements and the routines make by join column find their rows
// through an index (SEARCH), not by reading the whole table (SCAN).
class JoinLookupTest : public PlantDdlTest, public ::testing::WithParamInterface<const char*> {};

// Returns SQLite's plan for a query as one line of text, each step followed by " | ". The query
// itself is not run, so the plan tests work on tables without rows.
std::string queryPlan(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> plan(raw, sqlite3_finalize);
    std::string text;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        // Column 3 is the readable description of the step; the columns before it hold ids.
        text += reinterpret_cast<const char*>(sqlite3_column_text(raw, 3));
        text += " | ";
    }
    return text;
}

TEST_P(JoinLookupTest, SearchesAnIndex) {
    const auto plan = queryPlan(db_.get(), GetParam());
    // The absence of SCAN alone would also accept an empty plan, so a SEARCH is required too.
    // Which columns the index is searched by is not checked here; the ordered lookups below do
    // that.
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    EXPECT_NE(plan.find("SEARCH"), std::string::npos) << plan;
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, JoinLookupTest,
    ::testing::Values(
        R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = 45400)",
        R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" WHERE ID_CAMARA = 1 AND DATA_ABATE = 45400)",
        R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" WHERE ID_HISTORICO_ABERTURA_CAMARA = 1)",
        R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" WHERE ID_REGISTRO_ABATE = 1)",
        R"(SELECT * FROM "QUIRA_PEC.REGISTRO_ABATE" WHERE ID_LOTE_ABATE = 1)",
        R"(SELECT * FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" WHERE ID_REGISTRO_ABATE = 1)",
        R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ANOMALIA" WHERE ID_REGISTRO_ABATE = 1)",
        R"(SELECT * FROM "QUIRA_MAT.ENDERECO_ALMOXARIFADO" WHERE ID_CAMARA = 1)",
        R"(SELECT * FROM "QUIRA_PCP.LINHA_PRODUCAO" WHERE CODIGO_EMPRESA = 1)",
        R"(SELECT * FROM "QUIRA.CLAUSULA_IN" WHERE CHAVE = 2)"),
    r10::test::RowName());

// The lookups the database's routines make once per reading come out of an index in the order they
// are listed in, the openings of a line and day in the order the report counts their readings by, and
// the report's readings of one side out of the index of their opening: no sort, and no row read that
// the index could have left out.
struct OrderedLookup {
    const char* sql;
    // The condition as SQLite prints it, with "?" for each value, whether bound or literal. The
    // closing parenthesis makes the match exact: "(ID_REGISTRO_ABATE=?)" would not be found in a
    // search that also used a second column.
    const char* search;  // what the plan searches the index by
};

void PrintTo(const OrderedLookup& lookup, std::ostream* os) {
    *os << lookup.sql;
}

class OrderedLookupTest : public PlantDdlTest, public ::testing::WithParamInterface<OrderedLookup> {};

TEST_P(OrderedLookupTest, SearchesTheIndexWithNoSort) {
    const auto plan = queryPlan(db_.get(), GetParam().sql);
    // SQLite reports a separate sorting step as "USE TEMP B-TREE", so its absence means that the
    // rows already leave the index in the order asked for.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    EXPECT_NE(plan.find(GetParam().search), std::string::npos) << plan;
}

// An IN list appears in the plan as an equality, because the index is searched once for each
// value: IN (1, 2) gives "ID_HISTORICO_ABERTURA_CAMARA=?". That last query has no ORDER BY, so for
// it the search condition is the check that matters.
INSTANTIATE_TEST_SUITE_P(
    Lookups, OrderedLookupTest,
    ::testing::Values(
        OrderedLookup{
            R"(SELECT BANDA, ID_DESTINO_ABATE FROM "QUIRA_PEC.DESTINO_REGISTRO_ABATE" WHERE ID_REGISTRO_ABATE = 1 ORDER BY BANDA, ID_DESTINO_ABATE)",
            "(ID_REGISTRO_ABATE=?)"},
        OrderedLookup{
            R"(SELECT CODIGO_ANOMALIA FROM "QUIRA_PEC.HISTORICO_ANOMALIA" WHERE ID_REGISTRO_ABATE = 1 AND PONTO_CONTROLE = 'PH' ORDER BY ID_HISTORICO_ANOMALIA)",
            "(ID_REGISTRO_ABATE=? AND PONTO_CONTROLE=?)"},
        OrderedLookup{
            R"(SELECT * FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" WHERE ID_LINHA_PRODUCAO = 1 AND DATA_ABATE = 45400 ORDER BY ID_HISTORICO_ABERTURA_CAMARA)",
            "(ID_LINHA_PRODUCAO=? AND DATA_ABATE=?)"},
        OrderedLookup{
            R"(SELECT VALOR_PH FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" WHERE ID_HISTORICO_ABERTURA_CAMARA IN (1, 2) AND BANDA = 1)",
            "(ID_HISTORICO_ABERTURA_CAMARA=? AND BANDA=?)"}),
    r10::test::RowName());

// The lookups the report's detail statement makes once per reading, and the anomaly routine's lookup by
// record, find every column they read in the index they search: the table behind it is never read.
struct IndexOnlyLookup {
    const char* sql;
    const char* search;  // the table's line of the plan
};

void PrintTo(const IndexOnlyLookup& lookup, std::ostream* os) {
    *os << lookup.sql;
}

class IndexOnlyLookupTest : public PlantDdlTest, public ::testing::WithParamInterface<IndexOnlyLookup> {};

TEST_P(IndexOnlyLookupTest, ReadsOnlyTheIndex) {
    const auto plan = queryPlan(db_.get(), GetParam().sql);
    // "COVERING INDEX" is SQLite's term for an index that holds every column the query needs from
    // that table. Selecting one more column that the index lacks loses it, so the index and these
    // statements have to change together.
    EXPECT_NE(plan.find(GetParam().search), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, IndexOnlyLookupTest,
    ::testing::Values(
        IndexOnlyLookup{
            R"(SELECT I.ID_REGISTRO_ABATE, I.VALOR_PH, I.RESULTADO_CLASSIFICACAO FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" I WHERE I.ID_HISTORICO_ABERTURA_CAMARA IN (1, 2) AND I.BANDA = 2)",
            "SEARCH I USING COVERING INDEX"},
        IndexOnlyLookup{
            R"(SELECT I.VALOR_PH, R.CODIGO_EMPRESA, R.ID_LOTE_ABATE, R.ID_TIPIFICACAO, R.RESULTADO_CLASSIFICACAO, R.PROCEDENCIA_PH, R.PROCEDENCIA_PH_B, R.ID_DIA, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" I, "QUIRA_PEC.REGISTRO_ABATE" R, "QUIRA_PEC.PARAMETROS" P WHERE I.ID_HISTORICO_ABERTURA_CAMARA IN (1, 2) AND I.BANDA = 1 AND R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE AND P.CODIGO_EMPRESA = R.CODIGO_EMPRESA)",
            "SEARCH R USING COVERING INDEX"},
        IndexOnlyLookup{
            R"(SELECT A.CODIGO_ANOMALIA FROM "QUIRA_PEC.HISTORICO_ANOMALIA" A WHERE A.ID_REGISTRO_ABATE = 1 AND A.PONTO_CONTROLE = 'PH' AND A.CODIGO_ANOMALIA IS NOT NULL AND (A.BANDA IS NULL OR A.BANDA = 'A') ORDER BY A.ID_HISTORICO_ANOMALIA)",
            "SEARCH A USING COVERING INDEX"}),
    r10::test::RowName());

// Each session stages its own filter lists; a list stays until the session clears it, commits
// included, and nothing of it is written to the file.
TEST(StagingTable, IsPrivateToEachConnectionAndSurvivesCommit) {
    // A file is needed here, since two ":memory:" connections would not share a database and their
    // separation would prove nothing.
    const auto path = std::filesystem::path(::testing::TempDir()) / "catalog_staging_test.db";
    // A file left by an earlier run that stopped midway would already hold the tables.
    std::filesystem::remove(path);
    const auto first = test::openConnection(path.string());
    // One transaction around the DDL turns its many statements into a single commit.
    exec(first.get(), "BEGIN");
    createDatabase(first.get());
    exec(first.get(), "COMMIT");
    startSession(first.get());
    const auto second = test::openConnection(path.string());
    // The second connection only starts its session; the tables themselves are already in the file
    // from the first.
    startSession(second.get());

    // The insert is committed explicitly, so the count of 1 below also shows that a commit does
    // not empty the list.
    exec(first.get(), R"(BEGIN; INSERT INTO "QUIRA.CLAUSULA_IN" (CHAVE, NUMERO) VALUES (2, 15); COMMIT)");
    exec(second.get(), R"(INSERT INTO "QUIRA.CLAUSULA_IN" (CHAVE, NUMERO) VALUES (2, 16), (2, 17))");

    const char* count = R"(SELECT COUNT(*) FROM "QUIRA.CLAUSULA_IN" WHERE CHAVE = 2)";
    EXPECT_EQ(scalar(first.get(), count), Value{std::int64_t{1}});
    // One row against two under the same CHAVE: with a shared table both connections would count
    // 3.
    EXPECT_EQ(scalar(second.get(), count), Value{std::int64_t{2}});
    const auto third = test::openConnection(path.string());
    // The third connection has not started a session, so the staging table does not exist for it
    // and the query fails. Had the table been written to the file, this count would succeed.
    EXPECT_THROW(scalar(third.get(), count), std::runtime_error);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace plantdb::catalog
