/*
 * Checks that an exception thrown in a signal handler ends at the guarded connection instead of
 * travelling on through Qt, which does not support that. The tests emit signals from real widgets
 * and read the outcome from a RecordingDialogs object, created first so that a message is recorded
 * and no box opens. A connection also has a context window, and its lifetime bounds that of the
 * connection.
 */
#include "platform/ui/Guarded.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <stdexcept>

#include "platform/ui/QuietAbort.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/support/RowNames.h"

namespace r10::ui {
namespace {

struct GuardedCase {
    const char* name;
    std::function<void()> failure;
    // Empty for a failure that must stay silent.
    std::vector<RecordedMessage> expected;
};

void PrintTo(const GuardedCase& failure, std::ostream* out) {
    *out << failure.name;
}

class GuardedHandler : public testing::TestWithParam<GuardedCase> {};

TEST_P(GuardedHandler, FailureIsShownOrSilencedAndTheWindowStaysUsable) {
    RecordingDialogs dialogs;
    QWidget window;
    auto* button = new QPushButton(&window);
    int laterRuns = 0;
    bool failNext = true;
    connectGuarded(button, &QPushButton::clicked, &window, [&] {
        // The flag is cleared before the failure is thrown, since nothing after the throw runs.
        // Otherwise the second click would fail too.
        if (failNext) {
            failNext = false;
            GetParam().failure();
        }
        ++laterRuns;
    });

    // click() emits the signal synchronously, so the handler has finished or failed by the next
    // line.
    button->click();
    EXPECT_EQ(dialogs.messages(), GetParam().expected);
    EXPECT_EQ(laterRuns, 0);

    // The second click proves that the connection survived the failure, and the unchanged messages
    // prove that a run that succeeds reports nothing.
    button->click();
    EXPECT_EQ(laterRuns, 1);
    EXPECT_EQ(dialogs.messages(), GetParam().expected);
}

// Three ways out of a handler: QuietAbort shows nothing, a std::exception shows its what() text
// read as UTF-8, and the thrown int, which carries no text, shows the fixed message.
INSTANTIATE_TEST_SUITE_P(
    Failures, GuardedHandler,
    testing::Values(GuardedCase{"QuietAbort", [] { throw QuietAbort(); }, {}},
                    GuardedCase{
                        "RuntimeError",
                        [] { throw std::runtime_error("ORA-01017: usuário/senha inválidos"); },
                        {{MessageKind::Error, QString::fromUtf8("ORA-01017: usuário/senha inválidos")}}},
                    GuardedCase{"UnknownException",
                                [] { throw 42; },
                                {{MessageKind::Error, QStringLiteral("Erro desconhecido.")}}}),
    r10::test::RowName());

TEST(ConnectGuarded, HandlerReceivesTheSignalArgumentsWhenItTakesThem) {
    RecordingDialogs dialogs;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString seen;
    // The click handlers in the other tests take no parameters although clicked carries a bool;
    // this one takes the argument of its signal.
    connectGuarded(edit, &QLineEdit::textChanged, &window, [&](const QString& text) { seen = text; });
    edit->setText(QStringLiteral("lote 7"));
    EXPECT_EQ(seen, QStringLiteral("lote 7"));
}

TEST(ConnectGuarded, ConnectionEndsWithTheWindow) {
    RecordingDialogs dialogs;
    QPushButton button;
    int runs = 0;
    {
        QWidget window;
        connectGuarded(&button, &QPushButton::clicked, &window, [&] { ++runs; });
        button.click();
    }
    // The button outlives the window, so the signal is still emitted, but the handler is gone and
    // runs stays at 1.
    button.click();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace r10::ui
