// What r10-host does with the plug-in: the calls in the documented order, and the error of the first
// one that fails.
#pragma once

#include <optional>

#include <QString>

#include "tools/r10-host/HostCommandLine.h"
#include "tools/r10-host/PlugInLibrary.h"

namespace r10::host {

// DBSyncXE with the login, SetEmpresa when a company is given, Ex_F_RMapaRegistroPHV6 modal or
// modeless (then the event loop until the last window closes), and LibExit in every case. Gives the
// message of the first call that failed, copied while the library is still loaded; nothing on success.
std::optional<QString> runPlugIn(const PlugInLibrary::Exports& exports, const HostOptions& options);

}  // namespace r10::host
