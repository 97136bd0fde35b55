#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "platform/ui/DesignFont.h"

namespace r10::ui {
namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

class WidgetDialogs final : public DialogService {
public:
    void showMessage(QWidget* parent, MessageKind kind, const QString& text) override {
        // The caption is the application's name, as the workstation's own message boxes show it.
        QMessageBox box(iconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
        // In the forms' typeface: the one of the window it opens over, the form font over none.
        if (parent != nullptr)
            useParentFont(box);
        else
            box.setFont(formFont());
        box.exec();
    }
    int execModal(QDialog& dialog) override { return dialog.exec(); }
};

WidgetDialogs widgetDialogs;
DialogService* installed = &widgetDialogs;

}  // namespace

void showMessage(QWidget* parent, MessageKind kind, const QString& text) {
    installed->showMessage(parent, kind, text);
}

int execModal(QDialog& dialog) {
    return installed->execModal(dialog);
}

ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(installed) {
    installed = &service;
}

ScopedDialogService::~ScopedDialogService() {
    installed = previous_;
}

}  // namespace r10::ui
