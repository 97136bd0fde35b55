// The report request form: its commands' buttons and defaults, access keys, and the guard around the
// report commands (exit handling first, no second run while one is busy, flag cleared after a failure).
#include "framework/C_Print_Form7.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/ui/QuietAbort.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/framework/FormTest.h"
#include "tests/support/RowNames.h"

namespace r10::framework {
namespace {

// A report form with a lot field and a memo, whose exit handling and commands write to a log.
class ReportForm : public TCF_Print_Form7 {
public:
    // The two fields already exist when this body runs, because their default initialisers run
    // after the base form is built and before the body. Each field logs its exit by its own route:
    // the line edit through a signal, the memo through the form's event filter.
    ReportForm() {
        edtLote->setGeometry(10, 50, 120, 22);
        edtCamara->setGeometry(10, 80, 120, 60);
        QObject::connect(edtLote, &QLineEdit::editingFinished, [this] { log.append("edtLoteExit"); });
        // QPlainTextEdit has no editingFinished signal, so leaving the memo is noticed as a
        // FocusOut event that this form filters.
        edtCamara->installEventFilter(this);
    }
    // The log entry is written before the hook runs, so a command that throws or opens a modal
    // window has already left its "visualiza". The failure test counts on that when it expects two
    // entries after one failed and one good click.
    void B_VisualizaClick(QObject* sender) override {
        TCF_Print_Form7::B_VisualizaClick(sender);
        // The sender goes into the text, so each expected log also proves that the handler was
        // given the button itself, even when an access key started the command.
        log.append(sender == B_Visualiza ? "visualiza" : "visualiza from another sender");
        if (onVisualiza) {
            onVisualiza();
        }
    }
    void B_ImprimeClick(QObject* sender) override {
        log.append(sender == B_Imprime ? "imprime" : "imprime from another sender");
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edtCamara && event->type() == QEvent::FocusOut) {
            log.append("edtCamaraExit");
        }
        // The event is only observed here: the base form's answer is returned, so its own
        // filtering stays in force.
        return TCF_Print_Form7::eventFilter(watched, event);
    }

    using TCF_Print_Form7::B_Imprime;
    using TCF_Print_Form7::B_Visualiza;
    // The form is the parent of both fields and deletes them, so no destructor is needed.
    QLineEdit* edtLote = new QLineEdit(this);
    QPlainTextEdit* edtCamara = new QPlainTextEdit(this);
    // Runs inside the B_Visualiza command; empty means that the command only logs. Tests set it to
    // throw or to open a modal window, and reset it to nullptr for a plain run.
    std::function<void()> onVisualiza;
    QStringList log;
};

// Of the geometry only the left edge varies: top 2, width 65 and height 26 are the same for the
// three buttons. Caption and hint are UTF-8 and have to be decoded with fromUtf8 before comparing.
struct ButtonCase {
    const char* name;
    const char* caption;
    const char* hint;
    int left;
};

TEST(PrintForm7, CommandButtonsAreFlatNavyBoldSpeedButtonsInTheToolBar) {
    TCF_Print_Form7 form;
    showActive(form);
    const ButtonCase buttons[] = {
        {"B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", 5},
        {"B_Imprime", "&Imprime", "Imprimir o relatório", 70},
        {"B_Sair", "&Sair", "Fechar a janela", 143},
    };
    for (const ButtonCase& expected : buttons) {
        SCOPED_TRACE(expected.name);
        auto* button = form.findChild<QToolButton*>(QLatin1String(expected.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint));
        EXPECT_EQ(button->geometry(), QRect(expected.left, 2, 65, 26));
        EXPECT_TRUE(button->autoRaise());
        // Without a focus policy a clicked button does not take the focus from the field being
        // edited, so the field's exit handling cannot come from the click alone. The guard tests
        // below check that it still runs.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(button->font().pointSize(), 8);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0x00, 0x00, 0x80));
    }
    auto* divider = form.findChild<QFrame*>(QStringLiteral("Template_Separator2"));
    ASSERT_NE(divider, nullptr);
    // The divider fills the gap between the buttons: B_Imprime starts at 70 and is 65 wide, so it
    // ends at 135; the divider's 8 pixels lead to 143, where B_Sair starts.
    EXPECT_EQ(divider->geometry(), QRect(135, 2, 8, 26));
    EXPECT_EQ(divider->frameShape(), QFrame::VLine);
}

TEST(PrintForm7, DefaultsThatADerivedFormOverrides) {
    TCF_Print_Form7 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.size(), QSize(481, 199));
    // A maximum equal to the initial size keeps the window from growing.
    EXPECT_EQ(form.maximumSize(), QSize(481, 199));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(PrintForm7, CommandsWithoutADerivedHandlerDoNothingAndSairCloses) {
    ui::RecordingDialogs dialogs;
    TCF_Print_Form7 form;
    showActive(form);
    form.findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
    form.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs.messages().empty());

    form.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(PrintForm7, SairEndsAModalShowing) {
    TCF_Print_Form7 form;
    // The click is queued before exec() starts and is delivered by the modal loop; queued after
    // it, it would never come, since exec() returns only once the dialog is closed.
    QTimer::singleShot(0, &form,
                       [&form] { form.findChild<QToolButton*>(QStringLiteral("B_Sair"))->click(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
}

struct AccessKeyCase {
    Qt::Key key;
    QStringList expectedLog;
    bool expectedVisible;
};

TEST(PrintForm7, AccessKeysPressTheButtonsAtOnce) {
    const AccessKeyCase cases[] = {
        {Qt::Key_V, {"visualiza"}, true},
        {Qt::Key_I, {"imprime"}, true},
        {Qt::Key_S, {}, false},
    };
    for (const AccessKeyCase& accessKey : cases) {
        SCOPED_TRACE(QKeySequence(accessKey.key).toString().toStdString());
        // Service and form are new for each key, because Alt+S closes the form and the log would
        // otherwise carry over.
        ui::RecordingDialogs dialogs;
        ReportForm form;
        showActive(form);
        form.edtLote->setFocus();
        // The key goes to the focused field, not to the form, to show that the shortcut wins over
        // typing: the field's text must still be empty afterwards.
        QTest::keyClick(form.edtLote, accessKey.key, Qt::AltModifier);
        EXPECT_EQ(form.log, accessKey.expectedLog);
        EXPECT_EQ(form.isVisible(), accessKey.expectedVisible);
        EXPECT_EQ(form.edtLote->text(), QString());
    }
}

TEST(PrintForm7Guard, EditedFieldRunsItsExitHandlingBeforeTheCommand) {
    ui::RecordingDialogs dialogs;
    ReportForm form;
    showActive(form);
    form.edtLote->setFocus();
    QTest::keyClicks(form.edtLote, "12");
    // Nothing moves the focus between typing and this click, so "edtLoteExit" can stand before
    // "visualiza" in the log only if the click makes the field finish first. The memo repeats the
    // check for the event filter's route.
    form.B_Visualiza->click();
    form.edtCamara->setFocus();
    QTest::keyClicks(form.edtCamara, "3");
    form.B_Imprime->click();

    EXPECT_EQ(form.log, (QStringList{"edtLoteExit", "visualiza", "edtCamaraExit", "imprime"}));
    // After the command no widget holds the focus: the field was left without another one being
    // entered.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(PrintForm7Guard, SecondCommandWhileOneRunsIsIgnoredSilently) {
    ui::RecordingDialogs dialogs;
    ReportForm form;
    showActive(form);
    // The report waits on its modal preview; clicks reach the form through the preview's event loop.
    form.onVisualiza = [] {
        QDialog preview;
        ui::execModal(preview);
    };
    // Three attempts while the first command is still inside its hook: the same button, the other
    // button and an access key. None may add to the log or raise a message.
    dialogs.script([&form](QDialog&) {
        form.B_Visualiza->click();
        form.B_Imprime->click();
        QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
        return int(QDialog::Accepted);
    });

    form.B_Visualiza->click();
    EXPECT_EQ(form.log, QStringList{"visualiza"});
    EXPECT_TRUE(dialogs.messages().empty());

    form.onVisualiza = nullptr;
    // The guard is released after a normal end too, so the next command runs.
    form.B_Imprime->click();
    EXPECT_EQ(form.log, (QStringList{"visualiza", "imprime"}));
}

struct FailureCase {
    const char* name;
    std::function<void()> failure;
    std::vector<ui::RecordedMessage> expected;
};

// googletest calls this to print the parameter; the case's name replaces a dump of its bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class FailingCommand : public testing::TestWithParam<FailureCase> {};

TEST_P(FailingCommand, IsReportedAndTheNextClickRunsAgain) {
    ui::RecordingDialogs dialogs;
    ReportForm form;
    showActive(form);
    form.onVisualiza = GetParam().failure;

    form.B_Visualiza->click();
    EXPECT_EQ(dialogs.messages(), GetParam().expected);
    EXPECT_TRUE(form.isVisible());

    form.onVisualiza = nullptr;
    form.B_Visualiza->click();
    EXPECT_EQ(form.log, (QStringList{"visualiza", "visualiza"}));
    // Still the messages of the first click: the second run succeeds and adds none. For QuietAbort
    // the list is empty throughout, as that exception ends a command without a box.
    EXPECT_EQ(dialogs.messages(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingCommand,
    testing::Values(FailureCase{"Error",
                                [] { throw std::runtime_error("ORA-00942: table or view does not exist"); },
                                {{ui::MessageKind::Error,
                                  QStringLiteral("ORA-00942: table or view does not exist")}}},
                    FailureCase{"QuietAbort", [] { throw ui::QuietAbort(); }, {}}),
    r10::test::RowName());

// A message service that clicks "Imprime" while the error box is up.
class ClickingDialogs : public ui::DialogService {
public:
    // Only a reference is kept, so the form must outlive this service; the test declares the form
    // first.
    explicit ClickingDialogs(ReportForm& form) : form_(form) {}
    // The nested click runs B_ImprimeClick, which does not fail, so the box is not raised again
    // from within itself.
    void showMessage(QWidget*, ui::MessageKind, const QString&) override { form_.B_Imprime->click(); }
    int execModal(QDialog&) override { throw std::logic_error("no modal dialog expected"); }

private:
    ReportForm& form_;
};

TEST(PrintForm7Guard, FlagIsClearedBeforeTheErrorBoxShows) {
    ReportForm form;
    ClickingDialogs dialogs(form);
    ui::ScopedDialogService installed(dialogs);
    showActive(form);
    form.onVisualiza = [] { throw std::runtime_error("falhou"); };

    form.B_Visualiza->click();
    // "imprime" was logged from inside showMessage. Were the busy flag cleared only after the box
    // closed, that click would be ignored and the entry missing.
    EXPECT_EQ(form.log, (QStringList{"visualiza", "imprime"}));
}

}  // namespace
}  // namespace r10::framework
