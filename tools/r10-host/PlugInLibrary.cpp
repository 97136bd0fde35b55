/*
 * Loads the plug-in and looks up its exports in the constructor, so a finished object holds a full
 * table of non-null pointers. They are valid only while the object lives.
 */
#include "tools/r10-host/PlugInLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include <QFile>

namespace r10::host {
namespace {

void* load(const QString& path) {
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error(dlerror());
    return handle;
}

}  // namespace

PlugInLibrary::PlugInLibrary(const QString& path) : handle_(load(path)) {
    try {
        exports_ = Exports{
            reinterpret_cast<R10PH_DBSyncXE>(symbol("DBSyncXE")),
            reinterpret_cast<R10PH_SetEmpresa>(symbol("SetEmpresa")),
            reinterpret_cast<R10PH_Ex_F_RMapaRegistroPHV6>(symbol("Ex_F_RMapaRegistroPHV6")),
            reinterpret_cast<R10PH_LibExit>(symbol("LibExit")),
        };
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle has to be closed
        // here.
        dlclose(handle_);
        throw;
    }
}

PlugInLibrary::~PlugInLibrary() {
    dlclose(handle_);
}

void* PlugInLibrary::symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
        std::string message = "the plug-in has no export ";
        message.append(name);
        throw std::runtime_error(message);
    }
    return address;
}

}  // namespace r10::host
