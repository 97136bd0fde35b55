// Rows of "Oracle text -> result rows", run through a session on a small plant database: the
// translated statements return what Oracle would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"
#include "tests/plantdb/dialect/SemanticRowsCases.h"
#include "tests/support/RowNames.h"

namespace plantdb {

namespace {

using test::day;
using test::Rows;
using test::RowsCase;

// One database and one session for every row: logging in is deliberately slow.
class SemanticRows : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, and every INSTANTIATE_TEST_SUITE_P below makes a
    // suite of its own, so each table gets a new folder, database and session in the same static
    // members. The order matters: the user and the role's password must exist before the login,
    // and the role must be on before the plant's rows go in.
    static void SetUpTestSuite() {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-translator-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "plant.db").string();
        Database::create(path);
        {
            // The inner scope destroys this Database before the Session below opens the same path.
            Database database(path);
            database.addUser(test::kLogin, test::kLoginPassword);
            database.setRolePassword("QUIRA_USER", test::kRolePassword);
        }
        session_ = std::make_unique<Session>(path, test::kLogin, test::kLoginPassword);
        session_->execute(setRoleStatement("QUIRA_USER", test::kRolePassword));
        for (const auto& statement : test::plantStatements())
            session_->execute(statement);
        // Set after the plant's rows, so those statements run under the settings of a new login,
        // while the rows of the tables run under these.
        session_->execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
        session_->execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    }

    static void TearDownTestSuite() {
        // The session goes first, so that it no longer holds the database when its folder is
        // deleted; some platforms refuse to remove an open file.
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Needs the session made by SetUpTestSuite. A DatabaseError passes through to the caller,
    // which RunTimeErrors relies on; tests that need rowsAffected call the session directly.
    static Rows rows(std::string_view oracle, const Parameters& parameters = {}) {
        return session_->execute(oracle, parameters).rows;
    }

    static std::filesystem::path folder_;
    static std::unique_ptr<Session> session_;
};

// One copy shared by all the fixtures derived from SemanticRows: each suite's set-up assigns it
// again after the previous suite has torn down.
std::filesystem::path SemanticRows::folder_;
std::unique_ptr<Session> SemanticRows::session_;

// WithParamInterface rather than TestWithParam, because SemanticRows already derives from
// ::testing::Test and a second such base would be ambiguous.
class SemanticRowsTable : public SemanticRows, public ::testing::WithParamInterface<RowsCase> {};

// The vectors compare by size and position, so a case passes only if its rows come back in the
// listed order.
TEST_P(SemanticRowsTable, ReturnsWhatOracleReturns) {
    EXPECT_EQ(rows(GetParam().oracle, GetParam().parameters), GetParam().rows);
}

const Value null = Null{};
Value text(const char* value) {
    return std::string(value);
}
Value integer(std::int64_t value) {
    return value;
}

INSTANTIATE_TEST_SUITE_P(Expressions, SemanticRowsTable, ::testing::ValuesIn(test::expressionsRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Conversions, SemanticRowsTable, ::testing::ValuesIn(test::conversionsRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Queries, SemanticRowsTable, ::testing::ValuesIn(test::queriesRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Nvl, SemanticRowsTable, ::testing::ValuesIn(test::nvlRows()), r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Dates, SemanticRowsTable, ::testing::ValuesIn(test::datesRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Functions, SemanticRowsTable, ::testing::ValuesIn(test::functionsRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Builtins, SemanticRowsTable, ::testing::ValuesIn(test::builtinRows()),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(NumberText, SemanticRowsTable, ::testing::ValuesIn(test::numberTextRows()),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(NumberModels, SemanticRowsTable, ::testing::ValuesIn(test::numberModelRows()),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(DateModels, SemanticRowsTable, ::testing::ValuesIn(test::dateModelRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(TextOrder, SemanticRowsTable, ::testing::ValuesIn(test::textOrderRows()),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(LongStatements, SemanticRowsTable, ::testing::ValuesIn(test::longStatementRows()),
                         r10::test::RowName());

// A login that set no language settings, beside the session of the other rows.
class NewSessionRows : public SemanticRows, public ::testing::WithParamInterface<RowsCase> {
protected:
    // Hides the base's set-up, so it must call it: the second login needs the folder, the database
    // and the user made there.
    static void SetUpTestSuite() {
        SemanticRows::SetUpTestSuite();
        fresh_ =
            std::make_unique<Session>((folder_ / "plant.db").string(), test::kLogin, test::kLoginPassword);
        // Only the role is turned on here: neither SET_NLS_PARAMETERS nor SET_EMPRESA runs on this
        // session, so its rows see the defaults and no company chosen by the test.
        fresh_->execute(setRoleStatement("QUIRA_USER", test::kRolePassword));
    }
    static void TearDownTestSuite() {
        // Closed before the base's tear-down, which deletes the folder this session's database
        // lies in.
        fresh_.reset();
        SemanticRows::TearDownTestSuite();
    }

    static inline std::unique_ptr<Session> fresh_;
};

TEST_P(NewSessionRows, ReturnsWhatOracleReturns) {
    // Goes to fresh_ directly, since rows() would use the session that has its settings made.
    EXPECT_EQ(fresh_->execute(GetParam().oracle, GetParam().parameters).rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Defaults, NewSessionRows, ::testing::ValuesIn(test::newSessionRows()),
                         r10::test::RowName());

class RunTimeErrors : public SemanticRows, public ::testing::WithParamInterface<test::ErrorCase> {};

// Passes only when the statement throws a DatabaseError with the expected code. A statement that
// returns normally reaches ADD_FAILURE, and an exception of another type leaves the test body and
// is reported by GoogleTest as a failure.
TEST_P(RunTimeErrors, RaiseOraclesError) {
    try {
        rows(GetParam().oracle, GetParam().parameters);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), GetParam().code) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, RunTimeErrors, ::testing::ValuesIn(test::runTimeErrorRows()),
                         r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(Builtins, RunTimeErrors, ::testing::ValuesIn(test::builtinErrorRows()),
                         r10::test::RowName());
INSTANTIATE_TEST_SUITE_P(DateModels, RunTimeErrors, ::testing::ValuesIn(test::dateModelErrorRows()),
                         r10::test::RowName());

TEST_F(SemanticRows, StagingRowsGoInAndOutOfTheSessionTable) {
    // Clears key 9 first, so that the counts of 2 below cover just the two rows inserted here.
    session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}});
    // The date is bound as text and read in the session's format, day first: 15/12/2026 becomes 15
    // December 2026. NUMERO and CARACTER are not given.
    session_->execute("INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , DATA )\nVALUES ( :CHAVE , :DADOS )",
                      {{"CHAVE", std::int64_t{9}}, {"DADOS", std::string("15/12/2026")}});
    session_->execute(
        "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\nVALUES ( :CHAVE , :HABILITACAO, :QTDE )",
        {{"CHAVE", std::int64_t{9}}, {"HABILITACAO", std::string("EU")}, {"QTDE", 3.0}});
    // Oracle puts nulls last in an ascending sort, so the row with the date comes before the row
    // with 'EU', whose DATA is null.
    EXPECT_EQ(rows("SELECT DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY DATA"),
              (Rows{{DateTime{day(2026, 12, 15)}, null}, {null, text("EU")}}));
    // Both rows count as updated, though only one changes in value: 3 becomes 4, while the null
    // NUMERO of the date's row stays null after adding 1.
    EXPECT_EQ(
        session_->execute("UPDATE QUIRA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 9").rowsAffected,
        2);
    // Checks the count and also leaves no rows of key 9 behind in the session that the suite's
    // tests share.
    EXPECT_EQ(session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}})
                  .rowsAffected,
              2);
}

// The view calling the routine goes in front of the INSERT as a common table expression.
TEST_F(SemanticRows, StagingRowsFromAViewCallingARoutine) {
    // The plant has lots 10 and 20, so the filter on SEQUENCIA lets one row through, and its
    // NUMERO is what GET_EMPRESA returns for this session.
    session_->execute(
        "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 8, V.E FROM (SELECT "
        "QUIRA.PKG_QUIRA.GET_EMPRESA E, "
        "SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE) V WHERE V.SEQUENCIA = 20");
    // The company was set as 7.0 in SetUpTestSuite and is expected back as the integer 7.
    EXPECT_EQ(rows("SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8"), (Rows{{integer(7)}}));
    session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 8");
}

}  // namespace
}  // namespace plantdb
