/*
 * Turns what a handler throws into an error box, or into silence for a quiet abort.
 */
#include "platform/ui/Guarded.h"

#include <exception>

#include "platform/ui/Dialogs.h"
#include "platform/ui/QuietAbort.h"

namespace r10::ui {

void runGuarded(QWidget* window, const std::function<void()>& handler) {
    // QuietAbort derives from std::exception, so its catch must stay first to keep it silent.
    try {
        handler();
    } catch (const QuietAbort&) {
        // The handler has already said what was needed.
    } catch (const std::exception& e) {
        showMessage(window, MessageKind::Error, QString::fromUtf8(e.what()));
    } catch (...) {
        showMessage(window, MessageKind::Error, QStringLiteral("Erro desconhecido."));
    }
}

}  // namespace r10::ui
