// Figures of the embedded database: how long the plug-in's statements take to tokenize, to translate
// (cold, and from the session's cache), what staging one value costs, how long the report's master statement
// takes on a large slaughter day, how its detail statement there compares with the same query written by
// hand in SQLite (the floor), what the detail and the legend's list of anomalies after it cost on a fresh
// session, and what a login on that day's database costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>

#include "bench/plantdb/DetailFloor.h"
#include "bench/support/LargeDemoDay.h"
#include "bench/support/Measure.h"
#include "plantdb/Database.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"
#include "plantdb/Sqlite.h"
#include "plantdb/TranslationCache.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/demo/DemoData.h"
#include "plantdb/dialect/Translator.h"
#include "plantdb/dialect/functions/Builtins.h"
#include "plantdb/dialect/parser/Tokenizer.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/support/PlugInCorpus.h"
#include "tests/support/SqliteColumn.h"

namespace {

using plantdb::Value;
using r10::bench::bestSeconds;

using LargeDay = r10::bench::LargeDemoDay;

// The registration in `main` keeps its own copy of the text, so the reference stays good for the
// whole run. `DoNotOptimize` keeps the compiler from dropping a result nobody reads.
void tokenize(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(plantdb::dialect::tokenize(text));
    }
}

// Calls the translator directly, so each iteration pays for the full translation;
// `translateCached` puts a `TranslationCache` in front of it.
void translateCold(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(plantdb::dialect::translate(text, plantdb::catalog::Catalog::plant()));
    }
}

void translateCached(benchmark::State& state, const std::string& text) {
    plantdb::TranslationCache cache(plantdb::catalog::Catalog::plant());
    // Fills the cache before the timed loop; without this the first iteration would include a cold
    // translation.
    cache.translate(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.translate(text));
}

// The separator depends on the text so far, which works because `to_string` never gives an empty
// string: {7, 12} becomes "7,12", and an empty list gives "".
std::string join(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (auto id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: an empty one matches everywhere.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The floor: the hand-written query on a connection of its own with the same functions, every
// value read into the same row type the session returns.
std::size_t runFloor(sqlite3* db, sqlite3_stmt* statement) {
    std::vector<std::vector<Value>> rows;
    // Bound by position, counting from 1: the same 2, 0, 0 that the engine's `flags` carry by
    // name. SQLite accepts bindings only on a statement that is not mid-run, which the reset below
    // ensures for the next call.
    sqlite3_bind_int(statement, 1, 2);
    sqlite3_bind_int(statement, 2, 0);
    sqlite3_bind_int(statement, 3, 0);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        const int columns = sqlite3_column_count(statement);
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(r10::test::columnValue(statement, i));
    }
    // The loop ends on any code other than a row, so an error has to be told apart from the normal
    // end here, or a partial read would be timed as a complete one.
    if (rc != SQLITE_DONE)
        plantdb::sqlite::throwError(db, rc);
    sqlite3_reset(statement);
    return rows.size();
}

// The master statement's parameters for the busiest day's main line, every filter off.
plantdb::Parameters busiestDayMaster() {
    return {{"ID_LINHA_PRODUCAO", static_cast<double>(plantdb::demo::kMainLine)},
            {"DATA_ABATE", plantdb::demo::busiestSlaughterDay()},
            {"SITUACAO", std::int64_t{2}},
            {"FILTRARCAMARA", std::int64_t{0}},
            {"FILTRARPROCEDENCIA", std::int64_t{0}},
            {"FILTRARLOTE", std::int64_t{0}}};
}

// A session of the report's login on the large day, its role enabled and its language settings made.
std::unique_ptr<plantdb::Session> sessionWithRole(const LargeDay& day) {
    auto session = std::make_unique<plantdb::Session>(day.path, "R10", day.password);
    session->execute(plantdb::setRoleStatement("QUIRA_USER", day.rolePassword));
    session->execute("BEGIN QUIRA.SET_NLS_PARAMETERS; END;");
    return session;
}

// The master statement on the first page's path: every reading of the day joined to its opening, line,
// chamber, company and employee, to give one row per opening.
void masterFigures() {
    const LargeDay day;
    const std::unique_ptr<plantdb::Session> reportSession = sessionWithRole(day);
    plantdb::Session& session = *reportSession;
    const plantdb::Parameters parameters = busiestDayMaster();
    const std::size_t rows = session.execute(r10::ph_record::sql::Q_Relatorio, parameters).rows.size();
    const double seconds =
        bestSeconds(10, [&] { session.execute(r10::ph_record::sql::Q_Relatorio, parameters); });
    std::printf("master openings=%zu\n", rows);
    std::printf("master_ms=%.2f\n", seconds * 1000);
}

void compareDetailWithFloor() {
    const LargeDay day;
    const std::unique_ptr<plantdb::Session> reportSession = sessionWithRole(day);
    plantdb::Session& session = *reportSession;

    // The openings of the busiest day's main line, as the master statement returns them; the legend's list
    // of anomalies asks for the day with the same parameters.
    const plantdb::Parameters dayOfLine = busiestDayMaster();
    const auto master = session.execute(r10::ph_record::sql::Q_Relatorio, dayOfLine);
    std::vector<std::int64_t> openings, chambers;
    for (const auto& row : master.rows) {
        openings.push_back(std::get<std::int64_t>(row[0]));
        chambers.push_back(std::get<std::int64_t>(row[2]));
    }
    const std::string detail = r10::test::detailAsRun(join(openings), join(chambers));
    const plantdb::Parameters flags = {{"SITUACAO", std::int64_t{2}},
                                       {"FILTRARPROCEDENCIA", std::int64_t{0}},
                                       {"FILTRARLOTE", std::int64_t{0}}};

    auto floorDb = plantdb::sqlite::open(day.path, SQLITE_OPEN_READWRITE);
    plantdb::SessionState floorState;
    plantdb::dialect::registerBuiltins(floorDb.get(), &floorState);
    plantdb::catalog::registerRoutines(floorDb.get(), &floorState, plantdb::catalog::Catalog::plant());
    for (const auto& statement : plantdb::catalog::sessionStatements(plantdb::catalog::Catalog::plant())) {
        plantdb::sqlite::exec(floorDb.get(), statement);
    }
    const std::string floorText =
        replaceAll(replaceAll(std::string(r10::bench::kDetailFloor), "%OPENINGS%", join(openings)),
                   "%CHAMBERS%", join(chambers));
    auto floorStatement = plantdb::sqlite::prepare(floorDb.get(), floorText);

    const std::size_t engineRows = session.execute(detail, flags).rows.size();
    const std::size_t floorRows = runFloor(floorDb.get(), floorStatement.get());
    const int repeats = 5;
    const double engine = bestSeconds(repeats, [&] { session.execute(detail, flags); });
    const double floor = bestSeconds(repeats, [&] { runFloor(floorDb.get(), floorStatement.get()); });
    // A report runs the detail once on its session: the routines read each record then, and keep it for the
    // report's later statements, such as the legend's list of anomalies, and for a later run on unchanged
    // data (the figure above). The fastest of fresh sessions.
    double engineFirstRun = std::numeric_limits<double>::infinity();
    double anomaliesAfterDetail = std::numeric_limits<double>::infinity();
    for (int i = 0; i < repeats; ++i) {
        const std::unique_ptr<plantdb::Session> fresh = sessionWithRole(day);
        auto start = r10::bench::Clock::now();
        fresh->execute(detail, flags);
        engineFirstRun = std::min(engineFirstRun, r10::bench::secondsSince(start));
        start = r10::bench::Clock::now();
        fresh->execute(r10::ph_record::sql::Q_Anomalias, dayOfLine);
        anomaliesAfterDetail = std::min(anomaliesAfterDetail, r10::bench::secondsSince(start));
    }

    std::printf("detail openings=%zu readings=%zu floor_rows=%zu\n", openings.size(), engineRows, floorRows);
    std::printf("detail_engine_ms=%.2f\n", engine * 1000);
    std::printf("detail_engine_first_run_ms=%.2f\n", engineFirstRun * 1000);
    std::printf("anomalies_after_detail_ms=%.2f\n", anomaliesAfterDetail * 1000);
    std::printf("detail_floor_ms=%.2f\n", floor * 1000);
    std::printf("ratio_vs_floor=%.3f\n", engine / floor);
}

// What a login costs on the large demo database, and how much of it is the check that refuses a damaged file.
void loginFigures() {
    const LargeDay day;
    const double login = bestSeconds(5, [&] { plantdb::Session session(day.path, "R10", day.password); });
    const auto db = plantdb::sqlite::open(day.path, SQLITE_OPEN_READWRITE);
    const double check = bestSeconds(5, [&] { plantdb::Database::refuseDamaged(db.get(), day.path); });
    std::printf("login_ms=%.2f\n", login * 1000);
    std::printf("damage_check_ms=%.2f\n", check * 1000);
}

// One value staged by each kind of InsereClausulaIn statement, executed again and again on one session
// as the print-time legends stage their codes, the list cleared between runs.
void stagingFigures() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("r10-bench-" + r10::bench::randomSecret());
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "staging.plantdb").string();
    const std::string password = r10::bench::randomSecret();
    const std::string rolePassword = r10::bench::randomSecret();
    plantdb::Database::create(path);
    {
        plantdb::Database database(path);
        database.addUser("R10", password);
        database.setRolePassword("QUIRA_USER", rolePassword);
    }
    {
        plantdb::Session session(path, "R10", password);
        session.execute(plantdb::setRoleStatement("QUIRA_USER", rolePassword));
        const std::pair<const char*, Value> kinds[]{
            {"InsereClausulaInNumero", 12345.0},
            {"InsereClausulaInData", plantdb::demo::busiestSlaughterDay()},
            {"InsereClausulaInCaracter", std::string("CONTUSAO")},
        };
        constexpr int rows = 2000;
        for (const auto& statement : r10::test::plugInStatements()) {
            for (const auto& [name, value] : kinds) {
                if (statement.name != name)
                    continue;
                const plantdb::Parameters parameters{{"CHAVE", std::int64_t{6}}, {"DADOS", value}};
                const double seconds = bestSeconds(5, [&] {
                    for (int i = 0; i < rows; ++i)
                        session.execute(statement.text, parameters);
                    session.execute("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = 6");
                });
                std::printf("stage_row_us/%s=%.2f\n", name, seconds / rows * 1e6);
            }
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& statement : r10::test::plugInStatements()) {
        if (statement.kind == plantdb::dialect::StatementKind::SetRole)
            continue;  // never cached
        benchmark::RegisterBenchmark(("tokenize/" + statement.name).c_str(), tokenize, statement.text);
        benchmark::RegisterBenchmark(("translate_cold/" + statement.name).c_str(), translateCold,
                                     statement.text);
        benchmark::RegisterBenchmark(("translate_cached/" + statement.name).c_str(), translateCached,
                                     statement.text);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout.flush();
    stagingFigures();
    masterFigures();
    compareDetailWithFloor();
    loginFigures();
    return 0;
}
