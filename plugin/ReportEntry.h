// The report entry: a new report form, the server's clock against the workstation's, and the form
// shown modal or modeless.
#pragma once

#include "plugin/LibraryObjects.h"

namespace r10::plugin {

// Creates a new TF_RMapaRegistroPHV6 and reads the server's clock, then the local one, in either
// mode. Modal: shows the form and waits for it to close when the clocks agree within 3 hours,
// otherwise warns "Data/hora do servidor é muito diferente do computador local." and shows no form;
// the form is freed before returning. Modeless: shows the form at once and keeps it in `objects`.
// Errors (the clock that cannot be read) reach the caller before anything is shown.
void openReportForm(LibraryObjects& objects, bool modal);

}  // namespace r10::plugin
