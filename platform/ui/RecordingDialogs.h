// A dialog service for tests: records every message in order and answers modal dialogs from a script.
// It installs itself for its lifetime.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace r10::ui {

struct RecordedMessage {
    MessageKind kind;
    QString text;
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingDialogs final : public DialogService {
public:
    // Acts on the dialog's widgets and returns QDialog::Accepted or QDialog::Rejected.
    using Answer = std::function<int(QDialog&)>;

    RecordingDialogs();

    void showMessage(QWidget* parent, MessageKind kind, const QString& text) override;
    // Answers with the next scripted answer; an exec nobody scripted throws std::logic_error (inside a
    // guarded handler it arrives as a recorded error message naming the dialog).
    int execModal(QDialog& dialog) override;

    void script(Answer answer) { answers_.push_back(std::move(answer)); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    std::size_t pendingAnswers() const { return answers_.size(); }

private:
    std::vector<RecordedMessage> messages_;
    std::deque<Answer> answers_;
    ScopedDialogService installation_;
};

}  // namespace r10::ui
