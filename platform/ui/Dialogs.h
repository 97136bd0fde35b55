// Every message box and modal dialog of the plug-in goes through one replaceable service, so that tests can
// record the messages and answer the dialogs without a user.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace r10::ui {

enum class MessageKind { Information, Warning, Error };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows `text` exactly as given, with one OK button; returns when the user has closed it.
    virtual void showMessage(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // Runs `dialog` modally; returns QDialog::Accepted or QDialog::Rejected as QDialog::exec would.
    virtual int execModal(QDialog& dialog) = 0;
};

void showMessage(QWidget* parent, MessageKind kind, const QString& text);
int execModal(QDialog& dialog);

// Installs `service` (not owned; it must outlive the scope) and restores the previous one on destruction.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* previous_;
};

}  // namespace r10::ui
