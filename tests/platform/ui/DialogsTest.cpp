// The dialog service the plug-in runs with: a real message box and a real modal exec.
#include "platform/ui/Dialogs.h"

#include "platform/ui/DesignFont.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace r10::ui {
namespace {

// Values copied out of a message box while it is open, so that a test can compare them after
// showMessage has returned.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    // Counts custom buttons too, which standardButtons leaves out.
    qsizetype buttonCount = 0;
    QString textFamily;  // the typeface the text draws in
};

// Reads the message box on screen and presses its OK button, once the box runs its own event loop.
void answerMessageBox(ShownBox& shown) {
    // Must be called before showMessage, which blocks. The zero timer cannot fire until an event
    // loop runs, and the first one to run is that of the box itself. The lambda keeps a reference,
    // so the ShownBox has to outlive the showMessage call.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // The application's top-level list also holds hidden windows and other widget types,
            // such as the form of the typeface test.
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            // Qt gives the text label of a QMessageBox this object name. If it is not found the
            // family stays empty, and the typeface test fails instead of crashing.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = {box->windowTitle(),    box->text(),
                     box->icon(),           box->standardButtons(),
                     box->buttons().size(), label == nullptr ? QString() : QFontInfo(label->font()).family()};
            // The click ends the box's event loop and lets showMessage return, so it comes after
            // the values are read.
            box->button(QMessageBox::Ok)->click();
        }
    });
}

TEST(WidgetDialogs, MessageBoxShowsTheTextExactlyWithOneOkButtonUnderTheApplicationName) {
    // The display name belongs to the whole application, so it is kept here and put back at the
    // end for the tests that follow.
    const QString previousName = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName(QStringLiteral("Quira"));
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
    } kinds[] = {{MessageKind::Information, QMessageBox::Information},
                 {MessageKind::Warning, QMessageBox::Warning},
                 {MessageKind::Error, QMessageBox::Critical}};
    for (const auto& kind : kinds) {
        ShownBox shown;
        answerMessageBox(shown);
        // The blank at the end of the text is deliberate input: trimming it would fail the
        // comparison below.
        showMessage(nullptr, kind.kind, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
        EXPECT_EQ(shown.title, QStringLiteral("Quira"));
        EXPECT_EQ(shown.text, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
        EXPECT_EQ(shown.icon, kind.icon);
        EXPECT_EQ(shown.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(shown.buttonCount, 1);
    }
    QApplication::setApplicationDisplayName(previousName);
}

// The plug-in's message boxes draw in its forms' typeface, not in the application's.
TEST(WidgetDialogs, MessageBoxDrawsInTheFormsTypeface) {
    QWidget form;
    form.setFont(designFont(8, false));
    // Without a parent there is no form to inherit a font from, so the box has to get the typeface
    // by another way.
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &form}) {
        ShownBox shown;
        answerMessageBox(shown);
        showMessage(parent, MessageKind::Information, QStringLiteral("Informe a data"));
        EXPECT_EQ(shown.textFamily, QStringLiteral("Liberation Sans"))
            << (parent == nullptr ? "" : "over a form");
    }
}

TEST(WidgetDialogs, ModalExecReturnsTheDialogsResult) {
    QDialog dialog;
    // Queued before execModal because that call does not return until the dialog is closed.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(execModal(dialog), QDialog::Accepted);
    // The same dialog runs a second time, which shows that the Accepted of the first run does not
    // stick.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(execModal(dialog), QDialog::Rejected);
}

}  // namespace
}  // namespace r10::ui
