// What a column declared NUMBER(p, s) or VARCHAR2(n) keeps of what an INSERT or an UPDATE gives it: the
// value rounded to the column's scale (half away from zero), or Oracle's refusal when it has more digits
// before the point than the precision allows (ORA-01438) or more characters than the size (ORA-12899).
// Each row runs one statement and reads back what the column holds, or the error it raised.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "tests/support/RowNames.h"

namespace plantdb {
namespace {

// Runs a table of SQL statements against one temporary plant database and compares, as text, what
// each leaves in a column. The suite's setup creates the database, a login and a role, and opens
// the session that the rows share. Each row carries a statement, its bound values and a query; the
// test runs the first, then the second, and turns either the value or the error into one string to
// compare. Because stored rows stay in the tables from one case to the next, the cases depend on
// distinct keys, markers and destinations.
constexpr const char* kUser = "colunas";
constexpr const char* kPassword = "senha-das-colunas";
// Used twice in the setup, to give the role its password and to enable the role in the session, so
// both places must keep using this constant.
constexpr const char* kRolePassword = "Papel#Colunas";

// Repeats a whole string rather than one char, because "ç" takes two bytes in UTF-8 and the fill
// constructor of std::string repeats a single byte. 4000 repetitions give 8000 bytes but 4000
// characters. A count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct ColumnCase {
    std::string name;
    std::string statement;
    // Keyed by the placeholder's name without its colon, so "TEXTO" fills :TEXTO. Empty when the
    // statement has only literals.
    Parameters parameters;
    std::string readBack;  // one value of one row, after the statement ran
    std::string expected;  // the value read back as text, or "ORA-xxxxx: message" for a refusal
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColumnCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ColumnCase& row, std::ostream* out) {
    *out << row.name;
}

// Brings each kind of value to the form the expected strings use. A whole number reads the same
// whether it comes back as an integer or as a double: 2 and 2.0 both give "2".
std::string text(const Value& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[32];
        // Fifteen significant digits hide the binary tail of a double, so a stored 1.01 prints as
        // "1.01"; seventeen digits would show the tail. The longest such text, with sign, point
        // and exponent, fits in the 32 bytes.
        std::snprintf(buffer, sizeof buffer, "%.15g", *real);
        return buffer;
    }
    if (const auto* characters = std::get_if<std::string>(&value))
        return *characters;
    // A kind not handled above becomes a fixed phrase, so the row fails with a readable difference
    // instead of throwing.
    return isNull(value) ? "NULL" : "a value of another kind";
}

// One database and one session for every row; each row stages under its own key or destination.
class ColumnLimitsTest : public ::testing::TestWithParam<ColumnCase> {
protected:
    static void SetUpTestSuite() {
        // The random number keeps runs on the same machine from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("plantdb-columns-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "plant.db").string();
        Database::create(path);
        Database database(path);
        database.addUser(kUser, kPassword);
        database.setRolePassword("QUIRA_USER", kRolePassword);
        // The login needs the user added above, and the SET ROLE that follows needs the role's
        // password already set.
        session_ = std::make_unique<Session>(path, kUser, kPassword);
        session_->execute(std::string("SET ROLE QUIRA_USER IDENTIFIED BY \"") + kRolePassword + "\"");
        // The row that the UPDATE cases change. Its key 90 lies apart from the keys 1 to 7 that
        // the inserting cases use.
        session_->execute(
            "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, TIPO_DESTINO, LIMITE_PH) "
            "VALUES (90, 'UE', 'P', 5.8)");
    }
    static void TearDownTestSuite() {
        // The session goes before its folder, since an open database file cannot be deleted on
        // some platforms.
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Static because GoogleTest builds a new fixture object for each row, while the database and
    // session must last for the whole suite.
    static std::filesystem::path folder_;
    static std::unique_ptr<Session> session_;
};

std::filesystem::path ColumnLimitsTest::folder_;
std::unique_ptr<Session> ColumnLimitsTest::session_;

TEST_P(ColumnLimitsTest, StoresWhatTheColumnHoldsOrRefusesAsOracle) {
    const ColumnCase& row = GetParam();
    std::string outcome;
    try {
        // A refusal throws here, so the read-back query of such a row does not run.
        session_->execute(row.statement, row.parameters);
        const ResultSet result = session_->execute(row.readBack);
        // Guards the access to the first row below. It also catches a read-back that finds
        // nothing, or finds two rows because a key or marker was used twice.
        ASSERT_EQ(result.rows.size(), 1u);
        outcome = text(result.rows[0][0]);
    } catch (const DatabaseError& error) {
        // Same layout as the expected refusals, so code and full message are checked by the one
        // comparison below. An error from the read-back query would land here too.
        outcome = error.code() + ": " + error.message();
    }
    EXPECT_EQ(outcome, row.expected);
}

// Ends after the opening parenthesis: each case appends its three values and the closing one, as
// in "1, NULL, :TEXTO)".
const std::string kStage = "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (";
const std::string kDestination =
    "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH) VALUES (";

std::string stagedText(int key) {
    return "SELECT CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(key);
}
std::string stagedNumber(int key) {
    return "SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(key);
}
// The key staged with NUMERO `marker`: what the CHAVE column made of the key given.
std::string keyStagedWith(int marker) {
    // Searches by the marker because rounding changes the key: 1.5 staged with marker 15 is stored
    // under 2, so a search for 1.5 would find nothing. Each marker must belong to one stored row;
    // refused rows store nothing and can share the marker 1.
    return "SELECT CHAVE FROM QUIRA.CLAUSULA_IN WHERE NUMERO = " + std::to_string(marker);
}
std::string minimum(int destination) {
    return "SELECT MINIMO_PH FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = " +
           std::to_string(destination);
}

// This message names no column and no sizes, unlike ORA-12899, so the precision refusals of both
// tables can share it.
const std::string kTooManyDigits = "ORA-01438: value larger than specified precision allowed for this column";

// Rounding comes before the digit check: 999999.5 becomes 1000000, seven digits, and is refused by
// NUMBER(6). The 1.005 row also tells decimal rounding from binary: the nearest double lies just
// below 1.005 and would round to 1.00, not 1.01.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnLimitsTest,
    ::testing::Values(
        // VARCHAR2(n): characters, not bytes.
        ColumnCase{
            "VARCHAR2(4000) refuses 5000 characters",
            kStage + "1, NULL, :TEXTO)",
            {{"TEXTO", std::string(5000, 'x')}},
            stagedText(1),
            "ORA-12899: value too large for column \"QUIRA\".\"CLAUSULA_IN\".\"CARACTER\" (actual: 5000, "
            "maximum: 4000)"},
        ColumnCase{"VARCHAR2(4000) holds 4000 characters of two bytes",
                   kStage + "2, NULL, :TEXTO)",
                   {{"TEXTO", repeated("ç", 4000)}},
                   "SELECT LENGTH(CARACTER) FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 2",
                   "4000"},
        ColumnCase{
            "VARCHAR2(10) refuses 11 accented characters",
            kDestination + "1, 'ÇÇÇÇÇÇÇÇÇÇÇ', NULL)",
            {},
            "SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 1",
            "ORA-12899: value too large for column \"QUIRA_PEC\".\"DESTINO_ABATE\".\"SIGLA\" (actual: 11, "
            "maximum: 10)"},
        ColumnCase{
            "a number becomes its text and is measured as such",
            "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, TIPO_DESTINO) VALUES (2, 'X', 10)",
            {},
            "SELECT TIPO_DESTINO FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 2",
            "ORA-12899: value too large for column \"QUIRA_PEC\".\"DESTINO_ABATE\".\"TIPO_DESTINO\" "
            "(actual: 2, maximum: 1)"},
        // NUMBER(p): whole numbers of up to p digits, others rounded first.
        ColumnCase{"NUMBER(6) refuses 1234567",
                   kStage + "1234567, 1, NULL)",
                   {},
                   stagedNumber(1234567),
                   kTooManyDigits},
        ColumnCase{"NUMBER(6) holds 999999", kStage + "999999, 999, NULL)", {}, keyStagedWith(999), "999999"},
        ColumnCase{"NUMBER(6) stores 1.5 as 2", kStage + "1.5, 15, NULL)", {}, keyStagedWith(15), "2"},
        ColumnCase{"NUMBER(6) stores -2.5 as -3", kStage + "-2.5, 25, NULL)", {}, keyStagedWith(25), "-3"},
        ColumnCase{"NUMBER(6) refuses 999999.5, which rounds to seven digits",
                   kStage + "999999.5, 1, NULL)",
                   {},
                   stagedNumber(1000000),
                   kTooManyDigits},
        ColumnCase{"NUMBER(6) rounds a bound double",
                   kStage + ":CHAVE, 65, NULL)",
                   {{"CHAVE", 6.5}},
                   keyStagedWith(65),
                   "7"},
        ColumnCase{"NUMBER(6) refuses a bound whole number of seven digits",
                   kStage + ":CHAVE, 1, NULL)",
                   {{"CHAVE", std::int64_t{-1000000}}},
                   stagedNumber(-1000000),
                   kTooManyDigits},
        ColumnCase{"NUMBER(6) reads bound text as a number",
                   kStage + ":CHAVE, 88, NULL)",
                   {{"CHAVE", std::string("8")}},
                   keyStagedWith(88),
                   "8"},
        // NUMBER(p, s): s places after the point, p - s before it.
        ColumnCase{
            "NUMBER(4,2) stores 1.005 as 1.01", kDestination + "3, 'A', 1.005)", {}, minimum(3), "1.01"},
        ColumnCase{
            "NUMBER(4,2) stores -1.005 as -1.01", kDestination + "4, 'B', -1.005)", {}, minimum(4), "-1.01"},
        ColumnCase{"NUMBER(4,2) holds 99.99", kDestination + "5, 'C', 99.99)", {}, minimum(5), "99.99"},
        ColumnCase{"NUMBER(4,2) refuses 99.995, which rounds to 100.00",
                   kDestination + "6, 'D', 99.995)",
                   {},
                   minimum(6),
                   kTooManyDigits},
        ColumnCase{"NUMBER(4,2) refuses 100", kDestination + "7, 'E', 100)", {}, minimum(7), kTooManyDigits},
        ColumnCase{"NUMBER without a precision keeps every digit",
                   kStage + "9, 1.005, NULL)",
                   {},
                   stagedNumber(9),
                   "1.005"},
        // UPDATE and INSERT ... SELECT give columns values as well.
        ColumnCase{"UPDATE rounds to the scale",
                   "UPDATE QUIRA_PEC.DESTINO_ABATE SET LIMITE_PH = 5.555 WHERE ID_DESTINO_ABATE = 90",
                   {},
                   "SELECT LIMITE_PH FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 90",
                   "5.56"},
        ColumnCase{
            "UPDATE refuses text beyond the size",
            "UPDATE QUIRA_PEC.DESTINO_ABATE SET SIGLA = :SIGLA WHERE ID_DESTINO_ABATE = 90",
            {{"SIGLA", std::string("UNIAO EUROPEIA")}},
            "SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 90",
            "ORA-12899: value too large for column \"QUIRA_PEC\".\"DESTINO_ABATE\".\"SIGLA\" (actual: 14, "
            "maximum: 10)"},
        ColumnCase{"INSERT ... SELECT refuses beyond the precision",
                   "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1234567, 1 FROM DUAL",
                   {},
                   stagedNumber(1234567),
                   kTooManyDigits},
        ColumnCase{"INSERT without a column list fits every column",
                   "INSERT INTO QUIRA.CLAUSULA_IN VALUES (10.4, 104, NULL, 'X')",
                   {},
                   keyStagedWith(104),
                   "10"}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb
