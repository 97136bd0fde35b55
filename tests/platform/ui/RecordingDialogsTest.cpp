/*
 * Checks a recorder that stands in for modal dialogs and message boxes. No test passes the
 * recorder to the calls under test: constructing one is enough for execModal and showMessage to
 * reach it. Answers must therefore be scripted before the dialog runs, and recorded messages are
 * read back afterwards, while the recorder still exists.
 */
#include "platform/ui/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <stdexcept>

namespace r10::ui {
namespace {

// The dialog owns the edit as its child and frees it. Returning the same dialog lets the call sit
// inside the execModal argument.
QDialog& dialogWithEdit(QDialog& dialog) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("edtBusca"));
    return dialog;
}

TEST(RecordingDialogs, AnswersModalDialogsInScriptOrder) {
    RecordingDialogs dialogs;
    dialogs.script([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtBusca"))->setText(QStringLiteral("primeiro"));
        return int(QDialog::Accepted);
    });
    // Ignores its dialog, so the second one needs no edit.
    dialogs.script([](QDialog&) { return int(QDialog::Rejected); });

    QDialog first;
    EXPECT_EQ(execModal(dialogWithEdit(first)), QDialog::Accepted);
    EXPECT_EQ(first.findChild<QLineEdit*>()->text(), QStringLiteral("primeiro"));
    QDialog second;
    EXPECT_EQ(execModal(second), QDialog::Rejected);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST(RecordingDialogs, UnscriptedModalDialogThrows) {
    // With nothing scripted the call must fail at once.
    RecordingDialogs dialogs;
    QDialog dialog;
    EXPECT_THROW(execModal(dialog), std::logic_error);
}

TEST(RecordingDialogs, RecordsMessagesInOrderWithTheirKinds) {
    RecordingDialogs dialogs;
    showMessage(nullptr, MessageKind::Warning, QStringLiteral("Informe o lote."));
    showMessage(nullptr, MessageKind::Information, QString::fromUtf8("Não há dados."));
    showMessage(nullptr, MessageKind::Error, QStringLiteral("  texto  exato "));
    const std::vector<RecordedMessage> expected{
        {MessageKind::Warning, QStringLiteral("Informe o lote.")},
        {MessageKind::Information, QString::fromUtf8("Não há dados.")},
        {MessageKind::Error, QStringLiteral("  texto  exato ")}};
    EXPECT_EQ(dialogs.messages(), expected);
}

TEST(RecordingDialogs, InnerRecorderReplacesTheOuterOneForItsLifetimeOnly) {
    RecordingDialogs outer;
    {
        // Its message must not reach outer as well, which the single expected entry below proves.
        RecordingDialogs inner;
        showMessage(nullptr, MessageKind::Information, QStringLiteral("interno"));
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    showMessage(nullptr, MessageKind::Information, QStringLiteral("externo"));
    const std::vector<RecordedMessage> expected{{MessageKind::Information, QStringLiteral("externo")}};
    EXPECT_EQ(outer.messages(), expected);
}

}  // namespace
}  // namespace r10::ui
