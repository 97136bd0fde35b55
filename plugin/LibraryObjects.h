// The plug-in's process-wide objects: the session container, the two lookup dialogs that every
// form shares, and the report forms shown modeless. They live from the first export that needs
// them to LibExit (see R10PhExports.h for why not from the load itself), or to the end of the
// host's application or the unloading of the library when either comes before LibExit.
#pragma once

#include <memory>
#include <vector>

#include "core/U_Global_Library.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/ui/QtTranslation.h"
#include "reports/ph_record/U_RMapaRegistroPHV6.h"

namespace r10::plugin {

struct LibraryObjects {
    // Declared in the order of creation; release() frees them in its own order. Qt's translation
    // comes first, so that no form exists yet when installing it sends every widget a language change.
    std::unique_ptr<ui::QtTranslation> qtTranslation;
    std::unique_ptr<core::TGlobal_Library> Global_Library;
    std::unique_ptr<lookup::TF_PesquisaGlobal7> F_PesquisaGlobal7;
    std::unique_ptr<lookup::TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;
    std::vector<std::unique_ptr<ph_record::TF_RMapaRegistroPHV6>> modelessForms;
};

// The loaded library's objects. The first call makes sure a Qt application runs (the host's or one
// of its own), installs Qt's translation for the forms' language in it (none when the workstation
// has no file for it: Qt's dialogs then stay in English), creates Global_Library (connection
// closed), F_PesquisaGlobal7 and F_PesquisaGlobal7Report (hidden), in that order, and sets the short
// date format to "dd/mm/yyyy"; no database work happens here.
LibraryObjects& libraryObjects();

// LibExit: frees the modeless report forms, F_PesquisaGlobal7, F_PesquisaGlobal7Report and
// Global_Library (which closes the connection), in that order, and then takes the translation it
// installed out of the application, which stays. Does nothing when nothing was made or all was
// freed already. The same happens without LibExit as the host's application is destroyed (its
// widgets cannot outlive it) and when the library is unloaded.
void releaseLibraryObjects();

}  // namespace r10::plugin
