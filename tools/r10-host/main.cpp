// r10-host: runs the R10 pH record plug-in on this machine as the plant's host application does.
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QMessageBox>

#include "HostCommandLine.h"
#include "HostRun.h"
#include "PlugInLibrary.h"

namespace {

void reportError(const QString& message, bool batch) {
    if (batch) {
        std::fprintf(stderr, "r10-host: %s\n", message.toLocal8Bit().constData());
    } else {
        QMessageBox::critical(nullptr, QStringLiteral("r10-host"), message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("r10-host"));

    r10::host::HostCommandLine commandLine;
    r10::host::HostOptions options;
    try {
        options = commandLine.parse(QApplication::arguments(),
                                    QApplication::applicationDirPath() + QStringLiteral("/libr10ph.so"));
    } catch (const r10::host::UsageError& e) {
        std::fprintf(stderr, "r10-host: %s (see --help)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(commandLine.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }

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
