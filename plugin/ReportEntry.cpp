/*
 * Builds a report form for each call, reads both clocks, and either runs the form modally or
 * leaves it open; the clocks are compared for the modal case alone.
 */
#include "plugin/ReportEntry.h"

#include <memory>

#include "core/U_RotinasBanco.h"
#include "platform/ui/Dialogs.h"
#include "plugin/ClockCheck.h"

namespace r10::plugin {

void openReportForm(LibraryObjects& objects, bool modal) {
    auto form = std::make_unique<ph_record::TF_RMapaRegistroPHV6>(*objects.Global_Library,
                                                                  *objects.F_PesquisaGlobal7Report);
    const double server = core::DataHoraServidor(objects.Global_Library->DBXConnection);
    const double local = localNowDays();
    if (!modal) {
        form->show();
        // The shared list becomes the owner, so the form outlives this call.
        objects.modelessForms.push_back(std::move(form));
        return;
    }
    if (clocksAgree(server, local)) {
        ui::execModal(*form);
    } else {
        ui::showMessage(nullptr, ui::MessageKind::Warning, QString::fromUtf8(kClockMismatchMessage));
    }
}

}  // namespace r10::plugin
