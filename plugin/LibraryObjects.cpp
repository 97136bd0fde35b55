#include "plugin/LibraryObjects.h"

#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"

namespace r10::plugin {
namespace {

// A function's static, first reached after the application exists: when the library is unloaded
// without LibExit, it is destroyed before an application the plug-in created itself, so no widget
// outlives the application.
std::unique_ptr<LibraryObjects>& loaded() {
    static std::unique_ptr<LibraryObjects> objects;
    return objects;
}

std::unique_ptr<LibraryObjects> createLibraryObjects() {
    auto objects = std::make_unique<LibraryObjects>();
    objects->Global_Library = std::make_unique<core::TGlobal_Library>();
    auto& connection = objects->Global_Library->DBXConnection;
    objects->F_PesquisaGlobal7 = std::make_unique<lookup::TF_PesquisaGlobal7>(connection, nullptr);
    objects->F_PesquisaGlobal7Report =
        std::make_unique<lookup::TF_PesquisaGlobal7Report>(connection, nullptr);
    ui::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    return objects;
}

}  // namespace

LibraryObjects& libraryObjects() {
    ui::ensureApplication();
    auto& objects = loaded();
    if (objects == nullptr)
        objects = createLibraryObjects();
    return *objects;
}

void releaseLibraryObjects() {
    auto& objects = loaded();
    if (objects == nullptr)
        return;
    // unique_ptr::reset clears the reference before it deletes the object, so no reference ever
    // points at a freed object, also while a destructor runs.
    objects->modelessForms.clear();
    objects->F_PesquisaGlobal7.reset();
    objects->F_PesquisaGlobal7Report.reset();
    objects->Global_Library.reset();
    objects.reset();
}

}  // namespace r10::plugin
