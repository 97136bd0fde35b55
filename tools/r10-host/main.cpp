// r10-host: runs the R10 pH record plug-in on this machine as the plant's host application does.
#include <cstdio>
#include <optional>
#include <variant>

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/PlatformNotices.h"
#include "tools/r10-host/HostCommandLine.h"
#include "tools/r10-host/HostRun.h"
#include "tools/r10-host/PlugInLibrary.h"

namespace {

void reportError(const QString& message, bool batch) {
    if (batch) {
        std::fprintf(stderr, "r10-host: %s\n", message.toLocal8Bit().constData());
    } else {
        QMessageBox::critical(nullptr, QStringLiteral("r10-host"), message);
    }
}

// Qt aborts when it cannot open its platform: without a platform chosen in QT_QPA_PLATFORM it needs the
// display of an X or Wayland session.
bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The command line, read while only a core application runs: the help and usage errors need no display.
// The options, or the exit status when the program ends here (0 after the help, 2 after a usage error).
std::variant<r10::host::HostOptions, int> readCommandLine(int argc, char** argv) {
    const QCoreApplication reader(argc, argv);
    r10::host::HostCommandLine commandLine;
    try {
        r10::host::HostOptions options =
            commandLine.parse(QCoreApplication::arguments(),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/libr10ph.so"));
        if (!options.help)
            return options;
        std::fputs(commandLine.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    } catch (const r10::host::UsageError& e) {
        std::fprintf(stderr, "r10-host: %s (see --help)\n", e.what());
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    r10::ui::dropPlatformNotices();
    const std::variant<r10::host::HostOptions, int> read = readCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&read))
        return *exitCode;
    const auto& options = std::get<r10::host::HostOptions>(read);
    if (!displayAvailable()) {
        if (!options.batch) {
            std::fputs(
                "r10-host: no display to show the report form on (neither DISPLAY nor WAYLAND_DISPLAY is "
                "set); run it in a graphical session, or with --batch to run off screen\n",
                stderr);
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("r10-host"));
    std::optional<QString> error;
    try {
        const r10::host::PlugInLibrary library(options.library);
        error = r10::host::runPlugIn(library.exports(), options);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (error) {
        reportError(*error, options.batch);
        return 1;
    }
    return 0;
}
