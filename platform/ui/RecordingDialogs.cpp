/*
 * Stores messages instead of showing them and uses up one queued answer for each modal dialog.
 */
#include "platform/ui/RecordingDialogs.h"

#include <QDialog>
#include <stdexcept>

namespace r10::ui {

RecordingDialogs::RecordingDialogs() : installation_(*this) {}

void RecordingDialogs::showMessage(QWidget*, MessageKind kind, const QString& text) {
    messages_.push_back({kind, text});
}

int RecordingDialogs::execModal(QDialog& dialog) {
    if (answers_.empty()) {
        std::string message = "unscripted modal dialog: ";
        message.append(dialog.objectName().toStdString());
        throw std::logic_error(message);
    }
    // The answer leaves the queue before it runs, so a dialog opened inside it gets the next one.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer(dialog);
}

}  // namespace r10::ui
