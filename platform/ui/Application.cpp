#include "platform/ui/Application.h"

#include <memory>
#include <stdexcept>

namespace r10::ui {
namespace {

std::unique_ptr<QApplication>& ownApplication() {
    static std::unique_ptr<QApplication> application;
    return application;
}

}  // namespace

QApplication& ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps references to argc and argv for its whole life.
        static char name[] = "r10ph";
        static char* argv[] = {name, nullptr};
        static int argc = 1;
        ownApplication() = std::make_unique<QApplication>(argc, argv);
    }
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        throw std::logic_error("the process runs a Qt application without widgets");
    }
    return *application;
}

bool ownsApplication() {
    return ownApplication() != nullptr;
}

}  // namespace r10::ui
