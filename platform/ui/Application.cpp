#include "platform/ui/Application.h"

#include <stdexcept>

namespace r10::ui {
namespace {

// Created at most once and never deleted: Qt cannot be torn down while the process runs its exit handlers
// (its own global objects are gone by then), so the application lives until the process ends.
QApplication* ownApplication = nullptr;

}  // namespace

QApplication& ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps references to argc and argv for its whole life.
        static char name[] = "r10ph";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        ownApplication = new QApplication(argc, argv);
    }
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        throw std::logic_error("the process runs a Qt application without widgets");
    }
    return *application;
}

bool ownsApplication() {
    return ownApplication != nullptr;
}

}  // namespace r10::ui
