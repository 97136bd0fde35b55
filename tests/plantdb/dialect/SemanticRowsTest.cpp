// Rows of "Oracle text -> result rows", run through a session on a small plant database: the
// translated statements return what Oracle would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "tests/plantdb/dialect/SemanticRowsCases.h"
#include "tests/support/RowNames.h"

namespace plantdb {

namespace {

using test::day;
using test::Rows;
using test::RowsCase;

constexpr const char* kUser = "relatorio";
constexpr const char* kPassword = "senha-de-teste";

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

// The plant of SemanticRowsCases.h.
void loadPlant(sqlite3* db) {
    exec(db,
         "INSERT INTO \"QUIRA_PEC.LOTE_ABATE\" (ID_LOTE_ABATE, SEQUENCIA, DATA, ID_DESTINO_ABATE) VALUES (1, "
         "10, " +
             std::to_string(day(2026, 12, 15)) + ", 100), (2, 20, " + std::to_string(day(2026, 12, 16)) +
             ", NULL)");
    exec(db,
         "INSERT INTO \"QUIRA_PEC.DESTINO_ABATE\" (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
         "PRIORIDADE, ATIVO) "
         "VALUES (100, 'EU', 'União Europeia', 'P', 2, 1), (200, 'CN', 'China', 'P', 1, 0), "
         "(300, 'MI', 'Mercado interno', 'X', NULL, 1)");
}

// One database and one session for every row: logging in is deliberately slow.
class SemanticRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-translator-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "plant.db").string();
        Database::create(path);
        {
            Database database(path);
            database.addUser(kUser, kPassword);
            database.setRolePassword("QUIRA_USER", "Papel-2026");
            loadPlant(database.handle());
        }
        session_ = std::make_unique<Session>(path, kUser, kPassword);
        session_->execute("SET ROLE QUIRA_USER IDENTIFIED BY \"Papel-2026\"");
        session_->execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
        session_->execute("BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(:empresa); END;", {{"empresa", 7.0}});
    }

    static void TearDownTestSuite() {
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    static Rows rows(std::string_view oracle, const Parameters& parameters = {}) {
        return session_->execute(oracle, parameters).rows;
    }

    static std::filesystem::path folder_;
    static std::unique_ptr<Session> session_;
};

std::filesystem::path SemanticRows::folder_;
std::unique_ptr<Session> SemanticRows::session_;

class SemanticRowsTable : public SemanticRows, public ::testing::WithParamInterface<RowsCase> {};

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

// Each DECODE nested in the first argument of another is evaluated once: a translation that
// repeated the first argument per search value would double with each of these 60 levels.
TEST_F(SemanticRows, DecodeNestedInItsFirstArgumentStaysLinear) {
    std::string statement = "DECODE(1, 1, 1, 2, 2)";
    for (int level = 0; level < 60; ++level)
        statement = "DECODE(" + statement + ", 1, 1, 2, 2)";
    EXPECT_EQ(rows("SELECT " + statement + " X FROM DUAL"), (Rows{{integer(1)}}));
}

// A chain of operators keeps Oracle's left-to-right value however long it is: 1 - 2 + 3 - ... + 999,
// a product of 300 factors, and a DATE moved back and forth 400 days.
TEST_F(SemanticRows, LongChainsKeepTheirValue) {
    std::string alternating = "1";
    for (int term = 2; term <= 999; ++term)
        alternating += (term % 2 == 0 ? " - " : " + ") + std::to_string(term);
    std::string product = "2";
    for (int factor = 1; factor < 300; ++factor)
        product += " * 1";
    std::string days = "SYSDATE";
    for (int day = 0; day < 200; ++day)
        days += " + 1 - 1";
    EXPECT_EQ(rows("SELECT " + alternating + " X, " + product + " Y FROM DUAL"),
              (Rows{{integer(500), integer(2)}}));
    EXPECT_EQ(rows("SELECT 1 X FROM DUAL WHERE " + days + " + 1 = SYSDATE + 1"), (Rows{{integer(1)}}));
}

// A search value or a result that is not reached is never evaluated.
TEST_F(SemanticRows, DecodeEvaluatesOnlyWhatItReaches) {
    EXPECT_EQ(rows("SELECT DECODE(1, 1, 'um', 1 / 0, 'nunca') X, DECODE(2, 1, 1 / 0, 'outro') Y FROM DUAL"),
              (Rows{{text("um"), text("outro")}}));
}

// Oracle's errors while a statement runs: text that is no number where a number is compared; a
// number beyond NUMBER's range; a date outside the calendar; DECODE on a binary value.
TEST_F(SemanticRows, RaiseOraclesRunTimeErrors) {
    struct Failing {
        const char* statement;
        Parameters parameters;
        const char* code;
    };
    const std::vector<Failing> statements = {
        {"SELECT 1 FROM DUAL WHERE 'x' = 1", {}, "ORA-01722"},
        {"SELECT DECODE('x', 1, 1) X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :P",
         {{"P", std::string("cem")}},
         "ORA-01722"},
        {"SELECT 1E300 * 1E300 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT 1 FROM DUAL WHERE 1E300 * 1E300 - 1E300 * 1E300 IS NULL", {}, "ORA-01426"},
        {"SELECT :N X FROM DUAL", {{"N", 1e300}}, "ORA-01426"},
        {"SELECT SYSDATE + 1E100 X FROM DUAL", {}, "ORA-01841"},
        {"SELECT TO_CHAR(SYSDATE - 1E7) X FROM DUAL", {}, "ORA-01841"},
        {"SELECT :D X FROM DUAL", {{"D", DateTime{-1e9}}}, "ORA-01841"},
        {"SELECT DECODE(LOGOTIPO, NULL, 0, 1) X FROM QUIRA_FIS.EMPRESA", {}, "ORA-00932"}};
    for (const auto& [statement, parameters, code] : statements) {
        try {
            rows(statement, parameters);
            ADD_FAILURE() << statement;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.code(), code) << statement;
        }
    }
}

TEST_F(SemanticRows, StagingRowsGoInAndOutOfTheSessionTable) {
    session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}});
    session_->execute("INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , DATA )\nVALUES ( :CHAVE , :DADOS )",
                      {{"CHAVE", std::int64_t{9}}, {"DADOS", std::string("15/12/2026")}});
    session_->execute(
        "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\nVALUES ( :CHAVE , :HABILITACAO, :QTDE )",
        {{"CHAVE", std::int64_t{9}}, {"HABILITACAO", std::string("EU")}, {"QTDE", 3.0}});
    EXPECT_EQ(rows("SELECT DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY DATA"),
              (Rows{{DateTime{day(2026, 12, 15)}, null}, {null, text("EU")}}));
    EXPECT_EQ(
        session_->execute("UPDATE QUIRA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 9").rowsAffected,
        2);
    EXPECT_EQ(session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", std::int64_t{9}}})
                  .rowsAffected,
              2);
}

// The view calling the routine goes in front of the INSERT as a common table expression.
TEST_F(SemanticRows, StagingRowsFromAViewCallingARoutine) {
    session_->execute(
        "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 8, V.E FROM (SELECT "
        "QUIRA.PKG_QUIRA.GET_EMPRESA E, "
        "SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE) V WHERE V.SEQUENCIA = 20");
    EXPECT_EQ(rows("SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8"), (Rows{{integer(7)}}));
    session_->execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 8");
}

}  // namespace
}  // namespace plantdb
