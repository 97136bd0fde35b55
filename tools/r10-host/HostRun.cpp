/*
 * Drives one plug-in session and turns a C++ exception from it into text for the caller.
 * callExports fixes the order, so a throw skips the calls after it; runPlugIn catches it and then
 * goes on to LibExit.
 */
#include "tools/r10-host/HostRun.h"

#include <exception>

#include <QApplication>

namespace r10::host {
namespace {

void callExports(const PlugInLibrary::Exports& exports, const HostOptions& options) {
    exports.DBSyncXE(0, 0, options.login.constData());
    if (options.company)
        exports.SetEmpresa(*options.company);
    // The second argument is 1 for modal and 0 for modeless.
    exports.Ex_F_RMapaRegistroPHV6(0, options.modeless ? 0 : 1);
    if (options.modeless)
        QApplication::exec();
}

}  // namespace

std::optional<QString> runPlugIn(const PlugInLibrary::Exports& exports, const HostOptions& options) {
    std::optional<QString> error;
    try {
        callExports(exports, options);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("the plug-in failed with an error that is not a std::exception");
    }
    exports.LibExit();
    return error;
}

}  // namespace r10::host
