// r10 report: the R10 report of one line and slaughter day, run without a window into a PDF, PNG pages or
// an archive.
#include <unistd.h>

#include <QFileInfo>
#include <iostream>
#include <string>

#include "platform/data/Connection.h"
#include "platform/report/output/FileOutput.h"
#include "platform/ui/Application.h"
#include "tools/r10/CommandLine.h"
#include "tools/r10/ReportOptions.h"
#include "tools/r10/UnattendedReport.h"

namespace r10::tools {
namespace {

// "página N" as pages complete, rewritten in place and blanked out at the end, so that the line that
// follows starts on a clean line; only for a person watching a terminal, so that standard error stays clean
// in scripts.
class PageProgress {
public:
    PageProgress() : shown_(isatty(STDERR_FILENO) == 1) {}
    ~PageProgress() {
        if (shown_ && !text_.empty())
            std::cerr << '\r' << std::string(text_.size(), ' ') << '\r' << std::flush;
    }
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    void pageCompleted(int pages) {
        pages_ = pages;
        if (!shown_)
            return;
        text_ = "página " + std::to_string(pages);
        std::cerr << '\r' << text_ << std::flush;
    }
    int pages() const { return pages_; }

private:
    bool shown_;
    int pages_ = 0;
    std::string text_;
};

std::string writtenFiles(const QString& out, int pages) {
    const QFileInfo file(out);
    if (file.suffix().compare(u"png", Qt::CaseInsensitive) != 0 || pages == 0)
        return out.toStdString();
    const QString first = report::FileOutput::pngPagePath(out, 1);
    return pages == 1 ? first.toStdString()
                      : (first + QStringLiteral(" ... ") + report::FileOutput::pngPagePath(out, pages))
                            .toStdString();
}

// The login the plug-in's host would hand over: the embedded driver with the database file, or the server's
// driver with its connection text.
Login reportLogin(const LoginOptions& login, double company) {
    const bool onServer = login.server().has_value();
    return {QLatin1String(onServer ? data::Connection::serverDriver : data::Connection::embeddedDriver),
            QString::fromStdString(onServer ? *login.server() : *login.file()),
            QString::fromStdString(login.user()),
            QString::fromStdString(login.password()),
            QString::fromStdString(login.rolePassword()),
            company};
}

}  // namespace

int runReport(Arguments arguments) {
    const ReportOptions options = parseReportOptions(std::move(arguments));
    const Login login = reportLogin(options.login, options.company);

    // The form is a real window; without a display it is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::ensureApplication();

    UnattendedReport report(login);
    UnattendedReport::RunOutcome outcome;
    int pages = 0;
    {
        PageProgress progress;
        outcome = report.write(options.filters, {options.out, options.dotsPerInch,
                                                 [&progress](int done) { progress.pageCompleted(done); }});
        pages = progress.pages();
    }
    for (const QString& message : report.messages())
        std::cerr << "r10: " << message.toStdString() << '\n';
    if (outcome == UnattendedReport::RunOutcome::NothingFound)
        return 3;
    std::cout << "r10: wrote " << writtenFiles(options.out, pages) << " (" << pages
              << (pages == 1 ? " page)\n" : " pages)\n");
    return 0;
}

}  // namespace r10::tools
