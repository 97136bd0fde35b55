// The R10 report end to end on the large demo day, as `r10 report` runs it (session, form, filters, data,
// template, PDF), against the floor measured in the same run: the SQLite statements the run had the
// embedded database execute, executed again straight on a connection set up as a session sets up its own,
// plus the same pages painted straight to PDF and the two password checks a login makes. Then the peak memory
// of a run and the bytes a page of its display list holds, on the large day and on the XL day (200,000
// readings), each in a process of its own.
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "bench/r10/ServerDay.h"
#include "bench/r10/StatementRecorder.h"
#include "bench/support/CachedDemoDatabase.h"
#include "bench/support/LargeDemoDay.h"
#include "bench/support/Measure.h"
#include "core/SessionStatements.h"
#include "plantdb/Database.h"
#include "plantdb/PasswordHash.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Session.h"
#include "plantdb/Sqlite.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/demo/DemoData.h"
#include "plantdb/dialect/functions/Builtins.h"
#include "platform/data/Connection.h"
#include "platform/report/output/FileOutput.h"
#include "platform/report/output/ReportArchive.h"
#include "tests/support/SqliteColumn.h"
#include "tools/r10/UnattendedReport.h"

namespace {

using r10::bench::bestSeconds;
using r10::bench::Clock;
using r10::bench::fastestRun;
using r10::bench::heapInUseKb;
using r10::bench::secondsSince;

constexpr int kXlReadings = 200000;

r10::tools::Login loginTo(const std::string& path, const std::string& password,
                          const std::string& rolePassword) {
    return {QLatin1String(r10::data::Connection::embeddedDriver),
            QString::fromStdString(path),
            QStringLiteral("R10"),
            QString::fromStdString(password),
            QString::fromStdString(rolePassword),
            1};
}

// A session as the plug-in's connection is after connecting: role, language settings, company 1.
std::unique_ptr<plantdb::Session> sessionOn(const std::string& path, const std::string& password,
                                            const std::string& rolePassword) {
    auto session = std::make_unique<plantdb::Session>(path, "R10", password);
    session->execute(plantdb::setRoleStatement(r10::core::sql::Role, rolePassword));
    session->execute(r10::core::sql::SetNlsParameters);
    session->execute(r10::core::sql::SetEmpresa, {{"empresa", 1.0}});
    return session;
}

// The large demo day, seen through the plug-in's login and session.
struct LargeDay : r10::bench::LargeDemoDay {
    r10::tools::Login login() const { return loginTo(path, password, rolePassword); }
    std::unique_ptr<plantdb::Session> session() const { return sessionOn(path, password, rolePassword); }
};

r10::tools::ReportFilters busiestDay() {
    const auto day = plantdb::demo::busiestSlaughterDay().parts();
    r10::tools::ReportFilters filters;
    filters.line = static_cast<double>(plantdb::demo::kMainLine);
    filters.date = QDate(day.year, day.month, day.day);
    return filters;
}

struct DaySize {
    std::int64_t openings;
    std::int64_t readings;
};

DaySize daySize(plantdb::Session& session, const r10::tools::ReportFilters& filters) {
    const auto result = session.execute(
        R"SQL(SELECT COUNT(DISTINCT H.ID_HISTORICO_ABERTURA_CAMARA), COUNT(*)
                FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H, QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I
               WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA
                 AND H.ID_LINHA_PRODUCAO = :LINHA AND H.DATA_ABATE = :DIA)SQL",
        {{"LINHA", filters.line},
         {"DIA",
          plantdb::DateTime::fromParts(filters.date.year(), filters.date.month(), filters.date.day())}});
    return {std::get<std::int64_t>(result.rows.at(0).at(0)), std::get<std::int64_t>(result.rows.at(0).at(1))};
}

// One run as r10 report does it, from the login to the file written.
struct EngineRun {
    double seconds = 0;
    double loginSeconds = 0;  // the host's login: session, role, language settings, company, clock check
    double firstPageSeconds = 0;
    int pages = 0;
    double heapPerPageKb = 0;
};

EngineRun runReport(const LargeDay& day, const r10::tools::ReportFilters& filters, const QString& pdf) {
    EngineRun run;
    std::optional<double> heapAtFirstPage;
    double heapAtLastPage = 0;
    const auto start = Clock::now();
    r10::tools::UnattendedReport report(day.login());
    run.loginSeconds = secondsSince(start);
    report.write(filters, {pdf, 150, [&](int pages) {
                               if (!heapAtFirstPage) {
                                   run.firstPageSeconds = secondsSince(start);
                                   heapAtFirstPage = heapInUseKb();
                               }
                               heapAtLastPage = heapInUseKb();
                               run.pages = pages;
                           }});
    run.seconds = secondsSince(start);
    if (run.pages > 1)
        run.heapPerPageKb = (heapAtLastPage - *heapAtFirstPage) / (run.pages - 1);
    return run;
}

// The statements a run executes, recorded while it writes the archive that holds its pages.
std::vector<r10::bench::RecordedStatement> recordRun(const LargeDay& day,
                                                     const r10::tools::ReportFilters& filters,
                                                     const QString& archive) {
    r10::bench::StatementRecorder recorder;
    {
        r10::tools::UnattendedReport report(day.login());
        recorder.listen();
        report.write(filters, {archive, 150, {}});
    }
    return recorder.statements();
}

// The recorded statements executed straight on SQLite, on a connection set up as a session sets up its own:
// the plant's functions, the session's private tables and the session's state (company, language settings)
// as the run's session had it. A session prepares each statement text once and runs it again with new
// values, so the floor pays one preparation per distinct text and runs statements prepared beforehand.
class StatementFloor {
public:
    StatementFloor(const LargeDay& day, const std::vector<r10::bench::RecordedStatement>& recorded)
        : state_(day.session()->state()) {
        db_ = plantdb::sqlite::open(day.path, SQLITE_OPEN_READWRITE);
        plantdb::dialect::registerBuiltins(db_.get(), &state_);
        plantdb::catalog::registerRoutines(db_.get(), &state_, plantdb::catalog::Catalog::plant());
        for (const auto& statement : plantdb::catalog::sessionStatements(plantdb::catalog::Catalog::plant()))
            plantdb::sqlite::exec(db_.get(), statement);
        for (const auto& statement : recorded) {
            texts_.insert(statement.text);
            withValues_.push_back(plantdb::sqlite::prepare(db_.get(), statement.withValues));
        }
    }

    void prepareEachText() {
        for (const auto& text : texts_)
            plantdb::sqlite::prepare(db_.get(), text);
    }

    // Every statement run to its end, every value read as the session reads it; gives the rows read.
    std::size_t execute() {
        std::size_t rows = 0;
        for (const auto& statement : withValues_) {
            int rc;
            while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
                std::vector<plantdb::Value> row;
                const int columns = sqlite3_column_count(statement.get());
                row.reserve(static_cast<std::size_t>(columns));
                for (int i = 0; i < columns; ++i)
                    row.push_back(r10::test::columnValue(statement.get(), i));
                ++rows;
            }
            if (rc != SQLITE_DONE)
                plantdb::sqlite::throwError(db_.get(), rc);
            sqlite3_reset(statement.get());
        }
        return rows;
    }

private:
    plantdb::SessionState state_;
    plantdb::sqlite::ConnectionPtr db_;
    std::set<std::string> texts_;
    // Declared after the connection: finalized before it closes.
    std::vector<plantdb::sqlite::StatementPtr> withValues_;
};

// The resident high-water mark of this process.
double residentPeakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch peak = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB"))
                                             .match(QString::fromLatin1(status.readAll()));
    return peak.hasMatch() ? peak.captured(1).toDouble() / 1024.0 : 0;
}

// One day in a process of its own (the password and the role's in R10_DB_PASSWORD and R10_ROLE_PASSWORD):
// its run to PDF, whose peak is the process's; then the same report as an archive, reopened, for what the
// pages alone hold.
int measureDay(const std::string& path) {
    const char* password = std::getenv("R10_DB_PASSWORD");
    const char* rolePassword = std::getenv("R10_ROLE_PASSWORD");
    if (password == nullptr || rolePassword == nullptr)
        return 2;
    const r10::tools::Login login = loginTo(path, password, rolePassword);
    const r10::tools::ReportFilters filters = busiestDay();
    QTemporaryDir output;
    // What the run holds before its pages (the data, the form) against what its pages add.
    std::optional<double> heapAtFirstPageKb;
    double heapAtLastPageKb = 0;
    r10::tools::UnattendedReport(login).write(filters,
                                              {output.filePath(QStringLiteral("R10.pdf")), 150, [&](int) {
                                                   if (!heapAtFirstPageKb)
                                                       heapAtFirstPageKb = heapInUseKb();
                                                   heapAtLastPageKb = heapInUseKb();
                                               }});
    const double peakMb = residentPeakMb();
    const QString archive = output.filePath(QStringLiteral("R10.raf"));
    r10::tools::UnattendedReport(login).write(filters, {archive, 150, {}});
    const double heapBefore = heapInUseKb();
    const r10::report::Document document = r10::report::ReportArchive::read(archive);
    const double pagesKb = heapInUseKb() - heapBefore;
    std::printf(
        "pages=%zu peak_memory_mb=%.1f heap_at_first_page_mb=%.1f heap_at_last_page_mb=%.1f "
        "display_list_bytes_per_page=%.0f\n",
        document.pages.size(), peakMb, heapAtFirstPageKb.value_or(0) / 1024.0, heapAtLastPageKb / 1024.0,
        pagesKb * 1024.0 / static_cast<double>(document.pages.size()));
    return 0;
}

// Runs measureDay in a child process and prints its figures under the day's name.
void printDayInChild(const char* name, const std::string& path, const std::string& password,
                     const std::string& rolePassword) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(password));
    environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QString::fromStdString(rolePassword));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--day"), QString::fromStdString(path)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::printf("%s_day failed\n", name);
        return;
    }
    std::printf("%s_day %s", name, child.readAllStandardOutput().constData());
}

double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--day")
        return measureDay(argv[2]);
    // The server day alone, for a quicker look at the server's figures.
    if (argc == 2 && std::string(argv[1]) == "--server-day") {
        r10::bench::printServerDay();
        return 0;
    }
    // The large day alone, for a quicker look at the first page and the ratio to the floor.
    const bool largeDayOnly = argc == 2 && std::string(argv[1]) == "--large-day";
    const LargeDay day;
    const r10::tools::ReportFilters filters = busiestDay();
    const DaySize size = daySize(*day.session(), filters);
    std::printf("day=%s line=%.0f openings=%lld readings=%lld\n",
                filters.date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(), filters.line,
                static_cast<long long>(size.openings), static_cast<long long>(size.readings));

    QTemporaryDir output;
    const QString archive = output.filePath(QStringLiteral("R10.raf"));
    const QString pdf = output.filePath(QStringLiteral("R10.pdf"));
    const auto statements = recordRun(day, filters, archive);
    const r10::report::Document document = r10::report::ReportArchive::read(archive);

    const int repeats = 3;
    const EngineRun best = fastestRun(repeats, [&] { return runReport(day, filters, pdf); });
    StatementFloor floor(day, statements);
    std::size_t floorRows = 0;
    const double floorStatements = bestSeconds(repeats, [&] { floor.prepareEachText(); }) +
                                   bestSeconds(repeats, [&] { floorRows = floor.execute(); });
    const double floorPdf = bestSeconds(repeats, [&] { r10::report::FileOutput::writePdf(document, pdf); });
    // A login checks two passwords (the user's and the role's), each with the key derivation a stored hash
    // asks for: work no program that logs in can leave out.
    const auto stored = plantdb::PasswordHash::make(day.password);
    const double floorLogin = bestSeconds(repeats, [&] {
        plantdb::PasswordHash::verify(stored, day.password);
        plantdb::PasswordHash::verify(stored, day.rolePassword);
    });
    const double floorSeconds = floorStatements + floorPdf + floorLogin;

    std::printf("pages=%d archive_pages=%zu statements=%zu statement_rows=%zu\n", best.pages,
                document.pages.size(), statements.size(), floorRows);
    std::printf("run_seconds=%.3f\n", best.seconds);
    std::printf("login_seconds=%.3f\n", best.loginSeconds);
    std::printf("first_page_seconds=%.3f first_page_after_login_seconds=%.3f\n", best.firstPageSeconds,
                best.firstPageSeconds - best.loginSeconds);
    std::printf("pages_per_second=%.1f\n", best.pages / best.seconds);
    std::printf("peak_memory_mb=%.1f\n", peakMemoryMb());
    std::printf("memory_per_page_kb=%.1f\n", best.heapPerPageKb);
    std::printf(
        "floor_statements_seconds=%.3f floor_pdf_seconds=%.3f floor_login_seconds=%.3f floor_seconds=%.3f\n",
        floorStatements, floorPdf, floorLogin, floorSeconds);
    printDayInChild("large", day.path, day.password, day.rolePassword);
    if (largeDayOnly) {
        std::printf("ratio_vs_floor=%.3f\n", best.seconds / floorSeconds);
        return 0;
    }
    const r10::bench::CachedDemoDatabase xl(R10_BENCH_CACHE, kXlReadings);
    const DaySize xlSize = daySize(*sessionOn(xl.path, xl.password, xl.rolePassword), filters);
    std::printf("xl_day readings=%lld\n", static_cast<long long>(xlSize.readings));
    printDayInChild("xl", xl.path, xl.password, xl.rolePassword);
    r10::bench::printServerDay();
    std::printf("ratio_vs_floor=%.3f\n", best.seconds / floorSeconds);
    return 0;
}
