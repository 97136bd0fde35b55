/*
 * Drives a TNumEdit in a real, active window with simulated keys, clicks and focus changes, and
 * checks its text, caret, selection and signals. The fixture places it beside a plain line edit
 * and starts each test with the focus there and both signal counts at zero, so tests call
 * focusEdit() before they type and leave by Tab or by focusing the other field. The expected texts
 * use a decimal comma and grouping points. One test builds its own window, because the fixture
 * discards the very first focus.
 */
#include "framework/NumEdit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/ui/FormatSettings.h"

namespace r10::framework {
namespace {

// A window holding the control and a second field to take the focus, with Brazilian separators.
class NumEditWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QHBoxLayout(&window);
        edit = new TNumEdit(&window);
        // The fixed width matters to the tests: the click positions at x 20 and 150 must lie
        // inside the control, and the width limits how much can be typed.
        edit->setFixedSize(160, 24);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        QObject::connect(edit, &TNumEdit::entered, [this] { ++entered; });
        QObject::connect(edit, &TNumEdit::exited, [this] { ++exited; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The window gave the control its first focus; each test starts with the focus elsewhere.
        other->setFocus(Qt::OtherFocusReason);
        // Showing the window and moving the focus away has already raised both signals, so the
        // counts are reset last.
        entered = 0;
        exited = 0;
    }

    void focusEdit() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // setText() moves the caret to the end, so the caret is placed afterwards.
    void typeAt(const char* text, int caret) {
        edit->setText(QString::fromUtf8(text));
        edit->setCursorPosition(caret);
    }

    // Declared ahead of the window, so it is constructed before the control and destroyed after
    // the window.
    ui::ScopedFormatSettings brazil{
        ui::FormatSettings{QStringLiteral("dd/mm/yyyy"), QLatin1Char(','), QLatin1Char('.')}};
    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int entered = 0;
    int exited = 0;
};

TEST_F(NumEditWidgetTest, TypingKeepsAPlainNumberWithTwoDecimals) {
    focusEdit();
    // The letter is refused, the point turns into the decimal comma, and the 5 is refused because
    // 34 already fills both decimals.
    QTest::keyClicks(edit, "12a.345");
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
    EXPECT_EQ(edit->value(), 12.34L);
}

// The caret moves with the sign: between 1 and 2 it is at 1 in "12", at 2 in "-12", and back at 1
// when the sign goes.
TEST_F(NumEditWidgetTest, MinusTogglesTheSignBesideTheSameDigit) {
    focusEdit();
    typeAt("12", 1);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(NumEditWidgetTest, DigitsBetweenFullDecimalsReplaceTheLastOne) {
    focusEdit();
    // With the caret between 2 and 3, the 3 is cut and the 5 typed in its place. The caret is then
    // at the end, where the 6 is refused.
    typeAt("1,23", 3);
    QTest::keyClick(edit, '5');
    EXPECT_EQ(edit->text(), QStringLiteral("1,25"));
    QTest::keyClick(edit, '6');
    EXPECT_EQ(edit->text(), QStringLiteral("1,25"));
    typeAt("1,23", 3);
    // Backspace is no digit and cuts nothing: it just removes the 2 in front of the caret.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1,3"));
}

TEST_F(NumEditWidgetTest, KeyEventsSeeTheKeyBeforeTheFilter) {
    int lastKeyDown = 0;
    QObject::connect(edit, &TNumEdit::keyDown, [&](int key, Qt::KeyboardModifiers) { lastKeyDown = key; });
    // The handler gets the character by reference and can change it. The x becomes 7 before the
    // filter runs, which would have refused the letter.
    QObject::connect(edit, &TNumEdit::keyPressed, [](QChar& key) {
        if (key == QLatin1Char('x')) {
            key = QLatin1Char('7');
        }
    });
    bool returnPressed = false;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { returnPressed = true; });
    focusEdit();
    typeAt("", 0);
    QTest::keyClicks(edit, "1x");
    EXPECT_EQ(edit->text(), QStringLiteral("17"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(lastKeyDown, Qt::Key_Return);
    // Return is reported through keyDown but must not reach QLineEdit's own handling, which would
    // emit returnPressed.
    EXPECT_FALSE(returnPressed);
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(lastKeyDown, Qt::Key_PageDown);
}

TEST_F(NumEditWidgetTest, TypingStopsAtTheVisibleWidth) {
    edit->setFixedWidth(50);
    focusEdit();
    typeAt("", 0);
    QTest::keyClicks(edit, "1234567890123456789");
    // How many digits fit in 50 pixels depends on the font, so only a shorter, non-empty prefix of
    // the typed digits is required.
    EXPECT_LT(edit->text().size(), 19);
    EXPECT_TRUE(QStringLiteral("1234567890123456789").startsWith(edit->text()));
    EXPECT_GT(edit->text().size(), 0);
}

TEST_F(NumEditWidgetTest, FocusGainedNormalisesAndSelectsAll) {
    edit->setText(QStringLiteral("1.234,5"));
    focusEdit();
    // The grouping point is removed and the decimals are filled up to two.
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(entered, 1);
}

TEST_F(NumEditWidgetTest, OutOfRangeKeepsTheFocusWithoutExit) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    TNumEdit* reported = nullptr;
    QObject::connect(edit, &TNumEdit::outOfRange, [&](TNumEdit* control) { reported = control; });
    focusEdit();
    // setValue() accepts 11 although the maximum is 10; the range is checked when the focus
    // leaves.
    edit->setValue(11);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(reported, edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11,00"));
    EXPECT_EQ(exited, 0);
    // Getting the focus back after a refused exit does not count as a new entry.
    EXPECT_EQ(entered, 1);

    // The bound itself is in range, so this Tab leaves.
    edit->setValue(10);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exited, 1);
}

TEST_F(NumEditWidgetTest, OutOfRangeWithoutHandlerAlsoKeepsTheFocus) {
    // The maximum was not set and stays 0, so 7 is above it and out of range.
    edit->setMinValue(5);
    focusEdit();
    edit->setValue(7);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exited, 0);
}

TEST_F(NumEditWidgetTest, HiddenOrDisabledControlGivesUpTheFocus) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    focusEdit();
    edit->setValue(11);
    // A control that cannot hold the focus has to release it even with 11 outside 1 to 10, so the
    // range check must not pull it back.
    edit->setEnabled(false);
    EXPECT_FALSE(edit->hasFocus());
    edit->setEnabled(true);
    focusEdit();
    edit->hide();
    EXPECT_FALSE(edit->hasFocus());
}

TEST_F(NumEditWidgetTest, FocusingClickSelectsAllAndTheNextClickPlacesTheCaret) {
    edit->setValue(1234.5L);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 12));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));
    // The second click finds the control already focused, so it is an ordinary click that clears
    // the selection.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditWidgetTest, ReturningFromAnotherWindowIsNoNewEntry) {
    focusEdit();
    EXPECT_EQ(entered, 1);
    QWidget otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    EXPECT_FALSE(edit->hasFocus());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    // Switching windows takes the focus away and returns it, but neither direction counts as
    // entering or leaving the field.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 0);
}

TEST(NumEditWindowTest, FirstControlOfANewWindowEnters) {
    QWidget window;
    auto* edit = new TNumEdit(&window);
    int entered = 0;
    QObject::connect(edit, &TNumEdit::entered, [&] { ++entered; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(entered, 1);
}

TEST_F(NumEditWidgetTest, PaintsGroupedTextWhenUnfocused) {
    edit->setValue(1234567.5L);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1234567,50"));
    edit->setShowSeparator(true);
    // Without decimals the half is rounded up: 1234567,50 is painted as 1.234.568.
    edit->setDecimals(0);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1.234.568"));
}

TEST_F(NumEditWidgetTest, DecimalsRewriteTheText) {
    edit->setValue(3);
    EXPECT_EQ(edit->text(), QStringLiteral("3,00"));
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("3,000"));
}

TEST_F(NumEditWidgetTest, RefusesValuesItCannotHold) {
    edit->setValue(3);
    EXPECT_THROW(edit->setValue(std::numeric_limits<long double>::quiet_NaN()), std::invalid_argument);
    // With two decimals 123456 needs the 9 characters of "123456,00", and five decimals turn 3
    // into the 7 of "3,00000"; both exceed 6. A refused call must leave text and decimals as they
    // were.
    edit->setMaxLength(6);
    EXPECT_THROW(edit->setValue(123456), std::length_error);
    EXPECT_THROW(edit->setDecimals(5), std::length_error);
    EXPECT_EQ(edit->text(), QStringLiteral("3,00"));
    EXPECT_EQ(edit->decimals(), 2);
}

}  // namespace
}  // namespace r10::framework
