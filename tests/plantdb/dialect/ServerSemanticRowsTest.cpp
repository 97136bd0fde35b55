// The rows of SemanticRowsCases.h on the PostgreSQL server: each statement translated for the server
// and run on a database of the tests' cluster, with the ora functions installed and the plant's tables
// the rows read, returns what Oracle would, as the embedded database does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translator.h"
#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/DialectFunctions.h"
#include "tests/plantdb/dialect/SemanticRowsCases.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerConnection.h"

namespace plantdb {
namespace {

using r10::test::ServerConnection;
using test::Rows;
using test::RowsCase;

// A login of the cluster for the statements, upper case as Oracle's logins are; the cluster lives only
// as long as the test run, in the build tree, reachable only by its owner.
constexpr const char* kUser = "RELATORIO";
constexpr const char* kPassword = "senha-de-teste";

std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The contract's server type of a catalog column.
std::string serverType(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            return type.precision > 0
                       ? "numeric(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")"
                       : "numeric";
        case ColumnKind::Text:
            return "varchar(" + std::to_string(type.size) + ")";
        case ColumnKind::DateTime:
            return "timestamp(0) without time zone";
        case ColumnKind::Binary:
            return "bytea";
    }
    return {};
}

// A table of pg_temp is the session's own temporary table.
std::string createTable(const catalog::TableDef& table) {
    std::string sql = "CREATE TABLE " + dialect::serverTableName(table) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const auto& column = table.columns[i];
        sql += (i > 0 ? ", " : "") + dialect::serverColumnName(column.name) + " " + serverType(column.type) +
               (column.nullable ? "" : " NOT NULL");
    }
    return sql + ")";
}

const catalog::TableDef& plantTable(const char* schema, const char* name) {
    return *catalog::Catalog::plant().findTable(schema, name);
}

class ServerRows : public ::testing::Test {
protected:
    // The database is made once for the test program, the session's settings and company set for each
    // table as the plug-in sets them after it logs in.
    static void SetUpTestSuite() {
        const auto cluster = r10::test::dialectCluster();
        if (!cluster)
            return;
        if (!session_)
            makePlant(*cluster);
        run("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
        run("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    }

    void SetUp() override {
        if (!r10::test::dialectCluster())
            GTEST_SKIP() << "no cluster: run through CTest, which starts one (fixture DialectServer)";
        ASSERT_TRUE(session_) << "the database of the rows could not be made";
    }

public:
    static void dropPlant() {
        session_.reset();
        if (admin_)
            admin_->execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        admin_.reset();
    }

protected:
    // Each test program has a database of its own, since CTest runs them side by side.
    static void makePlant(const std::filesystem::path& cluster) {
        database_ = "r10_dialect_" + std::to_string(getpid());
        admin_ = std::make_unique<ServerConnection>(cluster, "postgres");
        admin_->execute("CREATE DATABASE " + database_);
        admin_->execute(std::string("DO $$ BEGIN CREATE ROLE \"") + kUser + "\" LOGIN PASSWORD '" +
                        kPassword +
                        "'; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$");
        {
            ServerConnection owner(cluster, database_);
            for (const auto& statement : server::dialectFunctionStatements())
                owner.execute(statement);
            loadPlant(owner);
        }
        session_ = std::make_unique<ServerConnection>(cluster, database_, kUser, kPassword);
        session_->execute(createTable(plantTable("QUIRA", "CLAUSULA_IN")));
    }

    // The plant of SemanticRowsCases.h, and the company and settings routines of QUIRA as the rows
    // need them: the session's company and NLS settings in the session's own settings.
    static void loadPlant(ServerConnection& owner) {
        owner.execute("CREATE SCHEMA quira; CREATE SCHEMA quira_pec; CREATE SCHEMA quira_fis");
        owner.execute(createTable(plantTable("QUIRA_PEC", "LOTE_ABATE")));
        owner.execute(createTable(plantTable("QUIRA_PEC", "DESTINO_ABATE")));
        owner.execute(createTable(plantTable("QUIRA_FIS", "EMPRESA")));
        owner.execute(
            "INSERT INTO quira_pec.lote_abate (id_lote_abate, sequencia, data, id_destino_abate) VALUES "
            "(1, 10, '2026-12-15', 100), (2, 20, '2026-12-16', NULL)");
        owner.execute(
            "INSERT INTO quira_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, "
            "prioridade, "
            "ativo) VALUES (100, 'EU', 'União Europeia', 'P', 2, 1), (200, 'CN', 'China', 'P', 1, 0), "
            "(300, 'MI', 'Mercado interno', 'X', NULL, 1)");
        owner.execute(
            "CREATE FUNCTION quira.pkg_quira_get_empresa() RETURNS numeric LANGUAGE sql STABLE AS "
            "$$ SELECT nullif(current_setting('quira.empresa', true), '')::numeric $$");
        owner.execute(
            "CREATE FUNCTION quira.pkg_quira_set_empresa(empresa numeric) RETURNS void LANGUAGE sql AS "
            "$$ SELECT set_config('quira.empresa', empresa::text, false) $$");
        owner.execute(
            "CREATE FUNCTION quira.set_nls_parameters() RETURNS void LANGUAGE sql AS "
            "$$ SELECT set_config('quira.nls_date_format', 'DD/MM/YYYY', false), "
            "set_config('quira.nls_numeric_characters', ',.', false) $$");
        owner.execute(std::string("GRANT USAGE ON SCHEMA ora, quira, quira_pec, quira_fis TO \"") + kUser +
                      "\"; GRANT SELECT ON ALL TABLES IN SCHEMA quira_pec, quira_fis TO \"" + kUser + "\"");
    }

    // The statement translated for the server and run there, its parameters bound by name without
    // regard to case or a leading ':', dates as dates.
    static ServerConnection::Result run(std::string_view oracle, const Parameters& parameters = {}) {
        const auto key = [](const std::string& name) {
            return upperAscii(name.starts_with(':') ? name.substr(1) : name);
        };
        dialect::DateParameters dates;
        for (const auto& parameter : parameters) {
            if (std::holds_alternative<DateTime>(parameter.value))
                dates.insert(key(parameter.name));
        }
        const auto translation =
            dialect::translate(oracle, catalog::Catalog::plant(), dates, dialect::Engine::Postgres);
        std::vector<Value> values;
        for (const auto& name : translation.parameters) {
            const auto bound = std::find_if(parameters.begin(), parameters.end(),
                                            [&](const Parameter& p) { return key(p.name) == name; });
            values.push_back(bound == parameters.end() ? Value{Null{}} : bound->value);
        }
        if (translation.kind != dialect::StatementKind::Block)
            return session_->run(translation.sql, values);
        for (const auto& call : translation.calls)
            session_->run(call.serverCall, values);
        return {};
    }

    static Rows rows(std::string_view oracle, const Parameters& parameters = {}) {
        return run(oracle, parameters).rows;
    }

    static inline std::string database_;
    static inline std::unique_ptr<ServerConnection> admin_;
    static inline std::unique_ptr<ServerConnection> session_;
};

// Drops the database once every table has run.
class DropThePlant : public ::testing::Environment {
public:
    void TearDown() override { ServerRows::dropPlant(); }
};
const auto* const kDropThePlant = ::testing::AddGlobalTestEnvironment(new DropThePlant);

class ServerRowsTable : public ServerRows, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ServerRowsTable, ReturnsWhatOracleReturns) {
    EXPECT_EQ(rows(GetParam().oracle, GetParam().parameters), GetParam().rows);
}

std::vector<RowsCase> onTheServer(std::vector<RowsCase> rows) {
    std::erase_if(rows, [](const RowsCase& row) { return row.serverGap != nullptr; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Expressions, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::expressionsRows())), r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Conversions, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::conversionsRows())), r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Queries, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::queriesRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Nvl, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::nvlRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Dates, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::datesRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Functions, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::functionsRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Builtins, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::builtinRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(NumberText, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::numberTextRows())), r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(NumberModels, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::numberModelRows())), r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(DateModels, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::dateModelRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(LongStatements, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::longStatementRows())), r10::test::RowName());

// A login that set no language settings, beside the session of the other rows.
class ServerNewSessionRows : public ServerRows, public ::testing::WithParamInterface<RowsCase> {
protected:
    static void SetUpTestSuite() {
        ServerRows::SetUpTestSuite();
        if (const auto cluster = r10::test::dialectCluster(); cluster && session_)
            fresh_ = std::make_unique<ServerConnection>(*cluster, database_, kUser, kPassword);
    }
    static void TearDownTestSuite() { fresh_.reset(); }

    static inline std::unique_ptr<ServerConnection> fresh_;
};

TEST_P(ServerNewSessionRows, ReturnsWhatOracleReturns) {
    const auto translation =
        dialect::translate(GetParam().oracle, catalog::Catalog::plant(), {}, dialect::Engine::Postgres);
    EXPECT_EQ(fresh_->run(translation.sql, {}).rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Defaults, ServerNewSessionRows,
                         ::testing::ValuesIn(onTheServer(test::newSessionRows())), r10::test::RowName());

class ServerRunTimeErrors : public ServerRows, public ::testing::WithParamInterface<test::ErrorCase> {};

TEST_P(ServerRunTimeErrors, RaiseOraclesError) {
    try {
        rows(GetParam().oracle, GetParam().parameters);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), GetParam().code) << e.what();
    }
}

std::vector<test::ErrorCase> failingOnTheServer(std::vector<test::ErrorCase> rows) {
    std::erase_if(rows, [](const test::ErrorCase& row) { return row.serverGap != nullptr; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Statements, ServerRunTimeErrors,
                         ::testing::ValuesIn(failingOnTheServer(test::runTimeErrorRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(Builtins, ServerRunTimeErrors,
                         ::testing::ValuesIn(failingOnTheServer(test::builtinErrorRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(DateModels, ServerRunTimeErrors,
                         ::testing::ValuesIn(failingOnTheServer(test::dateModelErrorRows())),
                         r10::test::RowName());

// The staging statements of the pick dialogs on the session's temporary table: a date given as text in
// the session's format, a number and a text, then changed and removed.
TEST_F(ServerRows, StagingRowsGoInAndOutOfTheSessionTable) {
    run("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}});
    run("INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , DATA )\nVALUES ( :CHAVE , :DADOS )",
        {{"CHAVE", std::int64_t{9}}, {"DADOS", std::string("15/12/2026")}});
    run("INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\nVALUES ( :CHAVE , :HABILITACAO, :QTDE )",
        {{"CHAVE", std::int64_t{9}}, {"HABILITACAO", std::string("EU")}, {"QTDE", 3.0}});
    EXPECT_EQ(rows("SELECT DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY DATA"),
              (Rows{{DateTime{test::day(2026, 12, 15)}, Null{}}, {Null{}, std::string("EU")}}));
    EXPECT_EQ(run("UPDATE QUIRA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 9").rowsAffected, 2);
    EXPECT_EQ(run("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}}).rowsAffected,
              2);
}

// Text given to a number column reads with the session's decimal character, a number given to a text
// column is Oracle's text for it, and a NUMBER(6) keeps its value rounded.
TEST_F(ServerRows, StagingValuesConvertToTheirColumns) {
    run("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:CHAVE, :QTDE, :HABILITACAO)",
        {{"CHAVE", std::string("6,5")}, {"QTDE", std::string("3,25")}, {"HABILITACAO", 0.5}});
    EXPECT_EQ(rows("SELECT CHAVE, NUMERO, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 7"),
              (Rows{{std::int64_t{7}, 3.25, std::string(",5")}}));
    EXPECT_EQ(run("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 7").rowsAffected, 1);
}

TEST_F(ServerRows, StagingRowsFromAViewCallingARoutine) {
    run("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 8, V.E FROM (SELECT "
        "QUIRA.PKG_QUIRA.GET_EMPRESA E, "
        "SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE) V WHERE V.SEQUENCIA = 20");
    EXPECT_EQ(rows("SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8"), (Rows{{std::int64_t{7}}}));
    run("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 8");
}

}  // namespace
}  // namespace plantdb
