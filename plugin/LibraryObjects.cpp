#include "plugin/LibraryObjects.h"

#include <QCoreApplication>
#include <QLocale>

#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"

namespace r10::plugin {
namespace {

std::unique_ptr<LibraryObjects> createLibraryObjects() {
    auto objects = std::make_unique<LibraryObjects>();
    objects->qtTranslation =
        std::make_unique<ui::QtTranslation>(ui::formLanguages(QLocale::system()), ui::qtTranslationsPath());
    objects->Global_Library = std::make_unique<core::TGlobal_Library>();
    auto& connection = objects->Global_Library->DBXConnection;
    objects->F_PesquisaGlobal7 = std::make_unique<lookup::TF_PesquisaGlobal7>(connection, nullptr);
    objects->F_PesquisaGlobal7Report =
        std::make_unique<lookup::TF_PesquisaGlobal7Report>(connection, nullptr);
    ui::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    return objects;
}

// The objects from the first export to whichever comes first of LibExit, the end of the host's
// application and the unloading of the library: each releases them, so no widget outlives the
// application and no routine of an unloaded library is left for Qt to call.
class LoadedObjects {
public:
    LoadedObjects() = default;
    LoadedObjects(const LoadedObjects&) = delete;
    LoadedObjects& operator=(const LoadedObjects&) = delete;
    // The library is unloaded (or the process ends) without LibExit.
    ~LoadedObjects() { release(); }

    LibraryObjects& get() {
        if (objects_ == nullptr) {
            objects_ = createLibraryObjects();
            // A host may destroy its application without LibExit. Qt calls its post routines as that
            // destruction begins, while widgets can still be freed; after it, freeing a widget crashes.
            qAddPostRoutine(&releaseLibraryObjects);
        }
        return *objects_;
    }

    void release() {
        if (objects_ == nullptr)
            return;
        qRemovePostRoutine(&releaseLibraryObjects);
        // unique_ptr::reset clears the reference before it deletes the object, so no reference ever
        // points at a freed object, also while a destructor runs.
        objects_->modelessForms.clear();
        objects_->F_PesquisaGlobal7.reset();
        objects_->F_PesquisaGlobal7Report.reset();
        objects_->Global_Library.reset();
        objects_->qtTranslation.reset();
        objects_.reset();
    }

private:
    std::unique_ptr<LibraryObjects> objects_;
};

LoadedObjects& loaded() {
    static LoadedObjects objects;
    return objects;
}

}  // namespace

LibraryObjects& libraryObjects() {
    ui::ensureApplication();
    return loaded().get();
}

void releaseLibraryObjects() {
    loaded().release();
}

}  // namespace r10::plugin
