// The rows of SemanticRowsCases.h on the PostgreSQL server: each statement runs through a session of
// the plant's server, logged in to the plant that the fixture DialectServer installed as the plant's
// installation does, and returns what Oracle would, as the embedded database does.
#include <gtest/gtest.h>

#include <memory>

#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/server/ServerSession.h"
#include "tests/plantdb/dialect/SemanticRowsCases.h"
#include "tests/plantdb/dialect/ServerRowsPlant.h"
#include "tests/support/RowNames.h"
#include "tests/support/ServerCluster.h"

namespace plantdb {
namespace {

using test::Rows;
using test::RowsCase;

// A login of the plant with its role on, as the plug-in's session is once it has connected.
std::unique_ptr<server::ServerSession> logIn() {
    r10::test::clusterEnvironment();
    auto session =
        std::make_unique<server::ServerSession>(test::rowsConninfo(), test::kLogin, test::kLoginPassword);
    session->execute(setRoleStatement("QUIRA_USER", test::kRolePassword));
    return session;
}

class ServerRows : public ::testing::Test {
protected:
    // One session for every row of the program, its settings and company set for each table as the
    // plug-in sets them after it logs in.
    static void SetUpTestSuite() {
        if (!session_)
            session_ = logIn();
        session_->execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
        session_->execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    }

public:
    static void logOut() { session_.reset(); }

protected:
    static ResultSet run(std::string_view oracle, const Parameters& parameters = {}) {
        return session_->execute(oracle, parameters);
    }

    static Rows rows(std::string_view oracle, const Parameters& parameters = {}) {
        return run(oracle, parameters).rows;
    }

    static inline std::unique_ptr<server::ServerSession> session_;
};

// Ends the session once every table has run.
class LogOut : public ::testing::Environment {
public:
    void TearDown() override { ServerRows::logOut(); }
};
const auto* const kLogOut = ::testing::AddGlobalTestEnvironment(new LogOut);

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
INSTANTIATE_TEST_SUITE_P(TextOrder, ServerRowsTable, ::testing::ValuesIn(onTheServer(test::textOrderRows())),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(LongStatements, ServerRowsTable,
                         ::testing::ValuesIn(onTheServer(test::longStatementRows())), r10::test::RowName());

// A login that set no language settings, beside the session of the other rows.
class ServerNewSessionRows : public ServerRows, public ::testing::WithParamInterface<RowsCase> {
protected:
    static void SetUpTestSuite() {
        ServerRows::SetUpTestSuite();
        fresh_ = logIn();
    }
    static void TearDownTestSuite() { fresh_.reset(); }

    static inline std::unique_ptr<server::ServerSession> fresh_;
};

TEST_P(ServerNewSessionRows, ReturnsWhatOracleReturns) {
    EXPECT_EQ(fresh_->execute(GetParam().oracle, GetParam().parameters).rows, GetParam().rows);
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
