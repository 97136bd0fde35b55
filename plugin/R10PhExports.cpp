// The library's four exports. None catches an error: each reaches the host as the exception it is.
#include "plugin/R10PhExports.h"

#include "plugin/ConnectionText.h"
#include "plugin/LibraryObjects.h"
#include "plugin/ReportEntry.h"

using r10::plugin::libraryObjects;

void R10PH_REGISTER_CALL DBSyncXE(uint32_t, uint32_t, const char* params) {
    auto& connection = libraryObjects().Global_Library->DBXConnection;
    // Every call is a login of its own: the session of an earlier one ends first, so a login that
    // fails, for whatever reason, leaves no session open.
    connection.close();
    const r10::plugin::ConnectionText text(
        r10::plugin::decodeConnectionText(params, r10::plugin::connectionCodePage()));
    // All four, empty values included: a failed open leaves them for the host's next attempt.
    connection.setDatabase(text.value(QStringLiteral("SERVER NAME")));
    connection.setUserName(text.value(QStringLiteral("USER NAME")));
    connection.setPassword(text.value(QStringLiteral("PASSWORD")));
    connection.setParameter(QStringLiteral("DEFAULT COMPANY"), text.value(QStringLiteral("DEFAULT COMPANY")));
    connection.open();
}

void R10PH_STACK_CALL SetEmpresa(double empresa) {
    libraryObjects().Global_Library->SetEmpresa(empresa);
}

void R10PH_REGISTER_CALL Ex_F_RMapaRegistroPHV6(uint32_t, uint8_t modal) {
    r10::plugin::openReportForm(libraryObjects(), modal != 0);
}

void LibExit(void) {
    r10::plugin::releaseLibraryObjects();
}
