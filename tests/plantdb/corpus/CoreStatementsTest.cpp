// The session and shared-routine statements: server clock, company logo, staging protocol,
// company switch.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/SessionStatements.h"
#include "tests/plantdb/corpus/CorpusSupport.h"
#include "tests/support/PlantFixture.h"

namespace r10::test::corpus {
namespace {

namespace sql = r10::core::sql;
using plantdb::Value;

// A function-local static is built on the first call and then shared by the tests in this file, so
// the fixture is set up once per run. Each test opens its own session from it.
const PlantFixture& plant() {
    static const PlantFixture fixture;
    return fixture;
}

// Gives the local wall clock as a day count. The tm fields need shifting first: tm_year counts
// from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11 and goes in as 2026 and 12.
double localNowDays() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return plantdb::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, local.tm_sec)
        .days;
}

// Reads key 7 only, so rows staged under another key never show here. It has no ORDER BY, so a
// test expecting several rows has to sort them.
constexpr std::string_view kStagedRows =
    "SELECT CHAVE, NUMERO, DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 7";

TEST(CoreStatements, DataHoraServidorIsTheMachineClock) {
    const auto session = plant().openSession(1);
    const auto result = session->execute(sql::DataHoraServidor);
    ASSERT_EQ(columnNames(result), std::vector<std::string>{"Data"});
    ASSERT_EQ(result.rows.size(), 1u);
    // std::get throws if the server returned the date as text or a number, so this line also
    // checks the value's kind.
    const auto& server = std::get<plantdb::DateTime>(result.rows[0][0]);
    // The difference is in days, and 86400 turns it into seconds: 30 seconds apart is about
    // 0.00035 days. The minute of tolerance covers the time that passes between the two clock
    // readings.
    EXPECT_LE(std::fabs(server.days - localNowDays()) * 86400.0, 60.0);
}

TEST(CoreStatements, LogotipoEmpresaReadsTheSessionCompanysLogo) {
    const auto session = plant().openSession(1);
    const std::string statement = lines({sql::LogotipoEmpresaLinha1, sql::LogotipoEmpresaLinha2});

    const auto withLogo = session->execute(statement);
    ASSERT_EQ(columnNames(withLogo), std::vector<std::string>{"LOGOTIPO"});
    ASSERT_EQ(withLogo.rows.size(), 1u);
    EXPECT_EQ(std::get<plantdb::Blob>(withLogo.rows[0][0]), PlantFixture::logo());

    // The same session and statement are reused, so only the company switch can change the answer.
    // Company 2 gives one row holding NULL, while company 9 below gives no row at all.
    session->execute(sql::SetEmpresa, {{"empresa", 2.0}});
    EXPECT_EQ(rowsOf(session->execute(statement)), (Table{{"NULL"}}));

    session->execute(sql::SetEmpresa, {{"empresa", 9.0}});
    EXPECT_TRUE(session->execute(statement).rows.empty());
}

TEST(CoreStatements, InsereClausulaInFillsTheColumnOfTheValuesKind) {
    const auto session = plant().openSession(1);
    // CHN is staged twice on purpose: the protocol does not merge duplicates, so two equal rows
    // are expected. The expected rows stand in text order, where "12" sorts before "NULL" and
    // "DATE" before "NULL".
    stageList(*session, 7, {std::int64_t{12}, at(2026, 12, 5), std::string("CHN"), std::string("CHN")});
    EXPECT_EQ(sorted(rowsOf(session->execute(kStagedRows))),
              (Table{
                  {"7", "12", "NULL", "NULL"},
                  {"7", "NULL", "DATE 2026-12-05 00:00:00", "NULL"},
                  {"7", "NULL", "NULL", "'CHN'"},
                  {"7", "NULL", "NULL", "'CHN'"},
              }));
}

TEST(CoreStatements, LimpaClausulaInDeletesOneKeyOnly) {
    const auto session = plant().openSession(1);
    stageList(*session, 7, {std::int64_t{1}, std::int64_t{2}});
    stageList(*session, 8, {std::int64_t{3}});

    const auto cleared = session->execute(sql::LimpaClausulaIn, {{"Chave", std::int64_t{7}}});
    EXPECT_EQ(cleared.rowsAffected, 2);
    EXPECT_TRUE(session->execute(kStagedRows).rows.empty());
    EXPECT_EQ(rowsOf(session->execute("SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8")),
              (Table{{"3"}}));

    // Clearing a key that holds nothing affects no rows and raises no error. stageList depends on
    // this, since it clears before its first insert.
    const auto clearedAgain = session->execute(sql::LimpaClausulaIn, {{"Chave", std::int64_t{7}}});
    EXPECT_EQ(clearedAgain.rowsAffected, 0);
}

TEST(CoreStatements, SetEmpresaChangesWhatGetEmpresaReturns) {
    const auto session = plant().openSession(1);
    constexpr std::string_view getEmpresa = "SELECT QUIRA.PKG_QUIRA.GET_EMPRESA EMPRESA FROM DUAL";
    EXPECT_EQ(rowsOf(session->execute(getEmpresa)), (Table{{"1"}}));
    session->execute(sql::SetEmpresa, {{"empresa", 2.0}});
    EXPECT_EQ(rowsOf(session->execute(getEmpresa)), (Table{{"2"}}));
}

}  // namespace
}  // namespace r10::test::corpus
