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
#include "tests/support/RowNames.h"

namespace plantdb {

void PrintTo(const Value& value, std::ostream* os) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Null>) {
                *os << "NULL";
            } else if constexpr (std::is_same_v<V, DateTime>) {
                *os << "date " << v.days;
            } else if constexpr (std::is_same_v<V, Blob>) {
                *os << "blob";
            } else if constexpr (std::is_same_v<V, std::string>) {
                *os << '\'' << v << '\'';
            } else {
                *os << v << (std::is_same_v<V, double> ? " (double)" : " (integer)");
            }
        },
        value);
}

namespace {

using Rows = std::vector<std::vector<Value>>;

constexpr const char* kUser = "relatorio";
constexpr const char* kPassword = "senha-de-teste";

double day(int year, int month, int dayOfMonth) {
    return DateTime::fromParts(year, month, dayOfMonth).days;
}

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

// Lots 10 (15/12/2026, destination EU) and 20 (16/12/2026, no destination); destinations CN
// (priority 1, inactive), EU (priority 2) and MI (no priority).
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

struct RowsCase {
    const char* oracle;
    Parameters parameters;
    Rows rows;
};

void PrintTo(const RowsCase& row, std::ostream* os) {
    *os << row.oracle;
}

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

INSTANTIATE_TEST_SUITE_P(
    Expressions, SemanticRowsTable,
    ::testing::Values(
        // The session's numeric characters are ",." after SET_NLS_PARAMETERS.
        RowsCase{"SELECT 'a' || NULL || 1.5 || '' || 7 X FROM DUAL", {}, {{text("a1,57")}}},
        RowsCase{"SELECT 7 / 2 X FROM DUAL", {}, {{3.5}}},
        RowsCase{
            "SELECT DECODE(NULL, NULL, 'nulo', 'outro') X, DECODE(2, 1, 'um', 2, 'dois', 2, 'outro dois') Y, "
            "DECODE(3, 1, 'um') Z FROM DUAL",
            {},
            {{text("nulo"), text("dois"), null}}},
        RowsCase{"SELECT SIGLA, DECODE(PRIORIDADE, NULL, 'sem', 'com') A, DECODE(PRIORIDADE, PRIORIDADE, "
                 "'igual') B "
                 "FROM QUIRA_PEC.DESTINO_ABATE ORDER BY SIGLA",
                 {},
                 {{text("CN"), text("com"), text("igual")},
                  {text("EU"), text("com"), text("igual")},
                  {text("MI"), text("sem"), text("igual")}}},
        RowsCase{"SELECT NVL('', 'vazio') X, SUBSTR('abcdef', 0, 2) Y FROM DUAL WHERE '' IS NULL",
                 {},
                 {{text("vazio"), text("ab")}}},
        RowsCase{"SELECT COUNT(*) N FROM DUAL WHERE QUIRA.PKG_QUIRA.GET_EMPRESA = 7 AND USER = 'RELATORIO'",
                 {},
                 {{integer(1)}}},
        RowsCase{
            "SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE DESCRICAO LIKE 'c%' OR DESCRICAO LIKE 'Uni_o%'",
            {},
            {{text("EU")}}}),
    r10::test::RowName());

// Where text meets a number, the text converts to a number; DECODE converts to the type of its
// first search value.
INSTANTIATE_TEST_SUITE_P(
    Conversions, SemanticRowsTable,
    ::testing::Values(
        RowsCase{
            "SELECT DECODE('1', 1, 'match', 'no') A, DECODE(1, '1', 'texto') B, DECODE('x', 'y', 1, 2, 2) C, "
            "CASE WHEN '0' = 0 THEN 'zero' ELSE 'outro' END D FROM DUAL",
            {},
            {{text("match"), text("texto"), null, text("zero")}}},
        RowsCase{"SELECT COUNT(*) N FROM DUAL WHERE '8' > 9", {}, {{integer(0)}}},
        RowsCase{
            "SELECT COUNT(*) N FROM DUAL WHERE '10' IN (9, 10) AND ' 10 ' BETWEEN 9 AND 11 AND '1E1' = 10",
            {},
            {{integer(1)}}},
        RowsCase{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE :P = ID_DESTINO_ABATE + 0",
                 {{"P", std::string("100")}},
                 {{text("EU")}}},
        RowsCase{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE + 0 IN (SELECT '200' FROM "
                 "DUAL) OR '300' IN (SELECT ID_DESTINO_ABATE + 0 FROM DUAL) ORDER BY 1",
                 {},
                 {{text("CN")}, {text("MI")}}}),
    r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(
    Queries, SemanticRowsTable,
    ::testing::Values(
        RowsCase{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE",
                 {},
                 {{text("CN")}, {text("EU")}, {text("MI")}}},
        RowsCase{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE DESC",
                 {},
                 {{text("MI")}, {text("EU")}, {text("CN")}}},
        RowsCase{"SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
                 "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE ORDER BY L.SEQUENCIA",
                 {},
                 {{integer(10), text("EU")}, {integer(20), null}}},
        // A (+) condition on a constant filters the joined rows, not the lots.
        RowsCase{"SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
                 "WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND D.ATIVO (+) = 0 ORDER BY 1",
                 {},
                 {{integer(10), null}, {integer(20), null}}},
        RowsCase{"SELECT C.SIGLA FROM QUIRA_PEC.DESTINO_ABATE C WHERE EXISTS (SELECT 1 FROM "
                 "QUIRA_PEC.LOTE_ABATE C "
                 "WHERE C.SEQUENCIA = 10 AND SIGLA = 'EU')",
                 {},
                 {{text("EU")}}},
        RowsCase{"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE MINUS SELECT 'EU' FROM DUAL ORDER BY 1",
                 {},
                 {{text("CN")}, {text("MI")}}},
        RowsCase{"SELECT SIGLA, COUNT(*) OVER (PARTITION BY ATIVO) / 4 N FROM QUIRA_PEC.DESTINO_ABATE ORDER "
                 "BY SIGLA",
                 {},
                 {{text("CN"), 0.25}, {text("EU"), 0.5}, {text("MI"), 0.5}}},
        // MAX of a partition column is the row's own value, NULL in the partition of NULLs; a window
        // ordered by its partition column counts its whole partition, not the rows up to the current one.
        RowsCase{
            "SELECT SIGLA, MAX(PRIORIDADE) OVER (PARTITION BY PRIORIDADE) P, COUNT(*) OVER (PARTITION BY "
            "ATIVO ORDER BY ATIVO) N FROM QUIRA_PEC.DESTINO_ABATE ORDER BY SIGLA",
            {},
            {{text("CN"), integer(1), integer(1)},
             {text("EU"), integer(2), integer(2)},
             {text("MI"), null, integer(2)}}},
        // The multi-selection dialog around the destination pick, searching "u" in upper case.
        RowsCase{
            "SELECT T.*  FROM (\nselect 0 SEL, d.sigla \"Destino\", d.ativo from quira_pec.destino_abate d "
            "order by prioridade \n) T \n/* Clausula WHERE */\nWHERE UPPER(\"Destino\") LIKE :P1\n"
            "/* Clausula ORDER BY */\n AND ATIVO = 1 ",
            {{"p1", std::string("%U%")}},
            {{integer(0), text("EU"), integer(1)}}}),
    r10::test::RowName());

// NVL left out where its value can never be NULL gives Oracle's rows; where an outer join or a
// union branch can make it NULL, it still applies.
INSTANTIATE_TEST_SUITE_P(
    Nvl, SemanticRowsTable,
    ::testing::Values(
        RowsCase{"SELECT L.SEQUENCIA, NVL(L.ID_LOTE_ABATE, 0) A, NVL(D.ID_DESTINO_ABATE, 0) B "
                 "FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
                 "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE ORDER BY 1",
                 {},
                 {{integer(10), integer(1), integer(100)}, {integer(20), integer(2), integer(0)}}},
        RowsCase{"SELECT NVL(X.ID, -1) ID FROM (SELECT ID_LOTE_ABATE ID FROM QUIRA_PEC.LOTE_ABATE "
                 "UNION ALL SELECT ID_DESTINO_ABATE FROM QUIRA_PEC.LOTE_ABATE) X ORDER BY 1",
                 {},
                 {{integer(-1)}, {integer(1)}, {integer(2)}, {integer(100)}}},
        RowsCase{"SELECT L.SEQUENCIA FROM (SELECT ID_LOTE_ABATE ID FROM QUIRA_PEC.LOTE_ABATE) X, "
                 "QUIRA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = NVL(X.ID, L.ID_LOTE_ABATE) ORDER BY 1",
                 {},
                 {{integer(10)}, {integer(20)}}}),
    r10::test::RowName());

INSTANTIATE_TEST_SUITE_P(
    Dates, SemanticRowsTable,
    ::testing::Values(
        RowsCase{
            "SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '15/12/2026'", {}, {{integer(10)}}},
        RowsCase{"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = :D",
                 {{":d", DateTime{day(2026, 12, 16)}}},
                 {{integer(20)}}},
        RowsCase{"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE :D = l.data",
                 {{"D", std::string("16/12/2026")}},
                 {{integer(20)}}},
        RowsCase{
            "SELECT 'Lote ' || SEQUENCIA || ' de ' || DATA X FROM QUIRA_PEC.LOTE_ABATE WHERE SEQUENCIA = 10",
            {},
            {{text("Lote 10 de 15/12/2026")}}}),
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
