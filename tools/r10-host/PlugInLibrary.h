// libr10ph.so loaded at run time, as the plant's host loads it: dlopen, the four exports looked up
// by name, dlclose when the object goes.
#pragma once

#include <QString>

#include "plugin/R10PhExports.h"

namespace r10::host {

class PlugInLibrary {
public:
    struct Exports {
        R10PH_DBSyncXE DBSyncXE;
        R10PH_SetEmpresa SetEmpresa;
        R10PH_Ex_F_RMapaRegistroPHV6 Ex_F_RMapaRegistroPHV6;
        R10PH_LibExit LibExit;
    };

    // Throws std::runtime_error with the loader's message when the file cannot be loaded or lacks
    // one of the exports.
    explicit PlugInLibrary(const QString& path);
    // Unloads the library: an exception thrown by an export must be handled before, as its code
    // lives in the library.
    ~PlugInLibrary();
    PlugInLibrary(const PlugInLibrary&) = delete;
    PlugInLibrary& operator=(const PlugInLibrary&) = delete;

    const Exports& exports() const { return exports_; }

private:
    void* symbol(const char* name) const;

    void* handle_;
    Exports exports_;
};

}  // namespace r10::host
