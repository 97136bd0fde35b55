// A careless host: its own QApplication, a login (the text from R10_LOGIN), a modeless report form
// left open, and no LibExit: the application goes at the end of main, the library stays loaded
// until the process ends or is unloaded before or after the application, as the argument says
// (stay-loaded, unload-before, unload-after). Exits 0 when the plug-in let it end cleanly, 2 when
// the library cannot be held loaded, 3 when an export failed.
#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include <QApplication>

#include "tools/r10-host/PlugInLibrary.h"

int main(int argc, char** argv) {
    const std::string_view end = argc > 1 ? argv[1] : "stay-loaded";
    const QString path = QStringLiteral(R10PH_LIBRARY);
    // Destroyed after the application, as declared before it.
    std::optional<r10::host::PlugInLibrary> unloadedAfter;
    QApplication application(argc, argv);
    std::optional<r10::host::PlugInLibrary> unloadedBefore;
    const r10::host::PlugInLibrary& library =
        end == "unload-after" ? unloadedAfter.emplace(path) : unloadedBefore.emplace(path);
    // A reference of its own that is never given back keeps the library loaded until the process ends.
    if (end == "stay-loaded" && dlopen(R10PH_LIBRARY, RTLD_NOW | RTLD_LOCAL) == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    try {
        library.exports().DBSyncXE(0, 0, qgetenv("R10_LOGIN").constData());
        library.exports().Ex_F_RMapaRegistroPHV6(0, 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    QApplication::processEvents();
    return 0;
}
