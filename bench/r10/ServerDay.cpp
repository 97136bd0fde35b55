/*
 * Times the report against a PostgreSQL cluster and sets it beside a floor of its bare SQL. The
 * cluster's variables go into the environment first, because the later connections and the loader
 * find the server through them. The demo day is then loaded under fresh secrets, and one untimed
 * report run records its statements with their parameters. The same report is run again for
 * timing, and the recording is replayed on a plain connection to give the floor and the ratio.
 */
#include "bench/r10/ServerDay.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/LargeDemoDay.h"
#include "bench/support/Measure.h"
#include "plantdb/demo/DemoData.h"
#include "plantdb/server/PgConnection.h"
#include "platform/data/Connection.h"
#include "tools/r10/UnattendedReport.h"

namespace r10::bench {
namespace {

using plantdb::server::PgConnection;
using plantdb::server::TypedParameters;

// Must stay a plain lower-case identifier: it is compared as a value with datname but goes
// unquoted into CREATE DATABASE, where PostgreSQL folds capitals, so a name such as R10_Bench
// would be created as r10_bench and never found by the lookup.
constexpr const char* kDatabase = "r10_bench_large";

std::string run(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Waits without a time limit. The exit status is tested before the exit code, since the code
    // means nothing after a crash.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().toStdString();
}

// The cluster's administrator variables (PGHOST, PGPORT, ...), put into this process's environment so that
// libpq finds the cluster as PostgreSQL's own tools do.
QProcessEnvironment startCluster() {
    const QString cluster = QStringLiteral(R10_BENCH_CACHE "/cluster");
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    run(QStringLiteral(R10_PG_CLUSTER_TOOL), {QStringLiteral("start"), cluster}, inherited);
    QProcessEnvironment environment = inherited;
    for (const QString& line : QString::fromStdString(run(QStringLiteral(R10_PG_CLUSTER_TOOL),
                                                          {QStringLiteral("env"), cluster}, inherited))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign only, so a value may contain more of them: A=b=c gives
        // the name A and the value b=c.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        environment.insert(line.left(equals), line.mid(equals + 1));
        // The insert above serves child processes started with the returned environment; this call
        // serves connections opened inside this process.
        qputenv(line.left(equals).toUtf8().constData(), line.mid(equals + 1).toUtf8());
    }
    return environment;
}

// Owns copies of the text and the values, because the observer is handed references and the replay
// comes after the run has ended.
struct Recorded {
    std::string sql;
    TypedParameters parameters;
};

// The three times share one starting point, so they overlap: a login of 0.4 and a first page at
// 1.0 leave 0.6 for the first page after login.
struct ServerRun {
    double seconds = 0;
    double loginSeconds = 0;
    double firstPageSeconds = 0;
    int pages = 0;
};

}  // namespace

void printServerDay() {
    QProcessEnvironment environment = startCluster();
    {
        PgConnection admin("dbname=postgres", std::nullopt, std::nullopt);
        if (admin.execute("SELECT count(*) FROM pg_database WHERE datname = $1", {std::string(kDatabase)})
                .single() == "0") {
            // CREATE DATABASE takes no bound parameter and PostgreSQL has no IF NOT EXISTS for it,
            // hence the lookup before it and the concatenated name.
            admin.execute(std::string("CREATE DATABASE ") + kDatabase);
        }
    }
    const std::string password = randomSecret();
    const std::string rolePassword = randomSecret();
    // The secrets enter only the environment copy given to the loader, not its argument list or
    // this process's own environment.
    environment.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(password));
    environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QString::fromStdString(rolePassword));
    const auto loadStart = Clock::now();
    run(QStringLiteral(R10_BINARY),
        {QStringLiteral("demo-db"), QStringLiteral("--server"), QStringLiteral("dbname=") + kDatabase,
         QStringLiteral("--size"), QStringLiteral("large"), QStringLiteral("--user"), QStringLiteral("R10"),
         QStringLiteral("--force")},
        environment);
    const double loadSeconds = secondsSince(loadStart);

    const std::string conninfo = std::string("dbname=") + kDatabase;
    const auto day = plantdb::demo::busiestSlaughterDay().parts();
    r10::tools::ReportFilters filters;
    filters.line = static_cast<double>(plantdb::demo::kMainLine);
    filters.date = QDate(day.year, day.month, day.day);
    const r10::tools::Login login{QLatin1String(r10::data::Connection::serverDriver),
                                  QString::fromStdString(conninfo),
                                  QStringLiteral("R10"),
                                  QString::fromStdString(password),
                                  QString::fromStdString(rolePassword),
                                  1};
    QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("R10.pdf"));
    const auto report = [&] {
        ServerRun result;
        const auto start = Clock::now();
        r10::tools::UnattendedReport unattended(login);
        result.loginSeconds = secondsSince(start);
        unattended.write(filters, {pdf, 150, [&](int pages) {
                                       // Zero pages marks the first call; later calls only raise
                                       // the count, and the last one leaves the total.
                                       if (result.pages == 0)
                                           result.firstPageSeconds = secondsSince(start);
                                       result.pages = pages;
                                   }});
        result.seconds = secondsSince(start);
        return result;
    };

    std::vector<Recorded> recorded;
    // Set before the report object is built, so the login's statements are recorded as well.
    PgConnection::observeStatements([&](const std::string& sql, const TypedParameters& parameters) {
        recorded.push_back({sql, parameters});
    });
    report();
    // Cleared before the timed runs, which would otherwise pay for the copying and append their
    // own statements to the list.
    PgConnection::observeStatements({});
    const int repeats = 2;
    const ServerRun best = fastestRun(repeats, report);

    // The same statements, in the same order, on one connection of the same login: the server's own work
    // and the network's, without the translation, the conversion of values or the report. They go through
    // the connection as the session sends them, so the ones without parameters are prepared once here too.
    std::size_t rows = 0;
    const double floorSeconds = bestSeconds(repeats, [&] {
        // Opened inside the timed block, so each repeat of the floor pays for connecting, as each
        // report run does.
        PgConnection straight(conninfo, std::string("r10"), password);
        // Reset on each repeat, so the printed figure counts the rows of one pass and not the sum
        // of both.
        rows = 0;
        for (const auto& statement : recorded) {
            // A text of several statements (the session's staging table and its index) goes as libpq's
            // simple query, as the session sends it.
            if (statement.parameters.empty()) {
                rows += static_cast<std::size_t>(straight.execute(statement.sql).rowCount());
                continue;
            }
            straight.executeEachRow(statement.sql, statement.parameters,
                                    [&](const plantdb::server::PgResult&) { ++rows; });
        }
    });
    std::printf("server_day load_seconds=%.1f statements=%zu statement_rows=%zu pages=%d\n", loadSeconds,
                recorded.size(), rows, best.pages);
    std::printf(
        "server_day run_seconds=%.3f login_seconds=%.3f first_page_seconds=%.3f "
        "first_page_after_login_seconds=%.3f\n",
        best.seconds, best.loginSeconds, best.firstPageSeconds, best.firstPageSeconds - best.loginSeconds);
    std::printf("server_day floor_seconds=%.3f ratio_vs_floor=%.3f\n", floorSeconds,
                best.seconds / floorSeconds);
}

}  // namespace r10::bench
