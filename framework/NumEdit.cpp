#include "framework/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <stdexcept>
#include <string>

#include "platform/ui/Beep.h"
#include "platform/ui/FormatSettings.h"

namespace r10::framework {
namespace {

// Space QLineEdit keeps between its contents rectangle and the text, on either side.
constexpr int editHorizontalMargin = 2;

// The character a key types into an edit window: printable text, Backspace, Enter, Escape and the control
// characters of Ctrl+letter. Navigation and function keys, and Alt combinations, type nothing.
QChar typedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::AltModifier)) {
        return {};
    }
    const int key = event.key();
    switch (key) {
        case Qt::Key_Backspace:
            return QChar(NumEditText::backspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(u'\r');
        case Qt::Key_Escape:
            return QChar(u'\x1b');
        default:
            break;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
        }
        return {};
    }
    const QString text = event.text();
    if (text.size() == 1 && text.front().isPrint()) {
        return text.front();
    }
    return {};
}

Qt::Alignment editAlignment(NumEditAlignment alignment) {
    switch (alignment) {
        case NumEditAlignment::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case NumEditAlignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case NumEditAlignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    throw std::invalid_argument("unknown alignment of the numeric field");
}

bool leavesForAnotherWindow(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(defaultMaxLength);
    QLineEdit::setAlignment(editAlignment(alignment_));
}

long double TNumEdit::value() const {
    return rules().read(text());
}

void TNumEdit::setValue(long double value) {
    const QString fixed = rules().fixedText(value);
    requireFitsMaxLength(fixed);
    setText(fixed);
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(std::uint8_t decimals) {
    const QString rewritten = rules(decimals).fixedText(value());
    requireFitsMaxLength(rewritten);
    decimals_ = decimals;
    setText(rewritten);
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setAlignment(NumEditAlignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    QLineEdit::setAlignment(editAlignment(alignment));
    if (hasFocus()) {
        selectAll();
    }
}

void TNumEdit::setShowSeparator(bool showSeparator) {
    if (showSeparator == showSeparator_) {
        return;
    }
    showSeparator_ = showSeparator;
    update();
}

QString TNumEdit::paintedText() const {
    return rules().displayText(value(), showSeparator_);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (leftWithWindow_ && leavesForAnotherWindow(event->reason())) {
        leftWithWindow_ = false;
        QLineEdit::focusInEvent(event);
        return;
    }
    leftWithWindow_ = false;
    // Editing starts from the plain fixed text: no grouping, the decimals normalised. A fixed text longer
    // than the maximum length would be cut, so the text typed stays as it is then.
    const QString fixed = rules().fixedText(value());
    if (fixed.size() <= maxLength()) {
        setText(fixed);
    }
    QLineEdit::focusInEvent(event);
    if (!refocusing_) {
        emit entered();
    }
    selectAll();
    selectAllOnPress_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    selectAllOnPress_ = false;
    if (leavesForAnotherWindow(event->reason())) {
        leftWithWindow_ = true;
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!NumEditText::inRange(value(), minValue_, maxValue_)) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange))) {
            emit outOfRange(this);
        } else {
            ui::beep();
        }
        selectAll();
        // The base's focus-out handling is skipped on purpose: the control keeps the focus and no exit fires.
        refocusing_ = true;
        setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
        return;
    }
    update();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    const QChar typed = typedCharacter(*event);
    if (typed.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed;
    emit keyPressed(key);
    // A refused key is still the control's: Enter or Escape must not reach the window's default buttons.
    event->accept();
    if (key.isNull()) {
        return;
    }
    const NumEditKeyResult result = rules().keyPress(editState(), key);
    if (result.state.text.size() > maxLength()) {
        ui::beep();
        return;
    }
    if (result.beep) {
        ui::beep();
    }
    applyEditState(result.state);
    receiveKey(result.key);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    const bool focusingPress = selectAllOnPress_;
    selectAllOnPress_ = false;
    QLineEdit::mousePressEvent(event);
    if (focusingPress && event->button() == Qt::LeftButton) {
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect rect =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(rect);
    painter.fillRect(rect, panel.palette.brush(QPalette::Base));
    painter.setPen(panel.palette.color(QPalette::Text));
    const QString shown = paintedText();
    const QFontMetrics metrics = fontMetrics();
    const int left = NumEditText::displayTextLeft(alignment_, rect.left(), rect.left() + rect.width(),
                                                  metrics.horizontalAdvance(shown), editHorizontalMargin);
    // Centred vertically as the edit centres the text being edited, so the digits stay put on focus.
    const int top = rect.top() + (rect.height() - metrics.height() + 1) / 2;
    painter.drawText(left, top + metrics.ascent(), shown);
}

void TNumEdit::showEvent(QShowEvent* event) {
    // A window shown again starts a new entry, whatever the control's focus was when it was hidden.
    leftWithWindow_ = false;
    QLineEdit::showEvent(event);
}

NumEditText TNumEdit::rules() const {
    return rules(decimals_);
}

NumEditText TNumEdit::rules(std::uint8_t decimals) const {
    const ui::FormatSettings& settings = ui::formatSettings();
    return NumEditText(decimals, NumEditSeparators{settings.decimalSeparator, settings.thousandSeparator});
}

NumEditState TNumEdit::editState() const {
    return NumEditState{text(), hasSelectedText() ? selectionStart() : cursorPosition(), selectionLength()};
}

void TNumEdit::applyEditState(const NumEditState& state) {
    if (state == editState()) {
        return;
    }
    if (state.text != text()) {
        setText(state.text);
    }
    setSelection(static_cast<int>(state.selStart), static_cast<int>(state.selLength));
}

// The edit window's own handling of the character that passed the rules.
void TNumEdit::receiveKey(QChar key) {
    if (key.isNull()) {
        return;
    }
    if (key == NumEditText::ctrlC) {
        copy();
    } else if (key == NumEditText::ctrlX) {
        cut();
    } else if (key == NumEditText::backspace) {
        backspace();
    } else if (key == NumEditText::ctrlV) {
        if (fitsVisibleWidth(QApplication::clipboard()->text())) {
            paste();
        } else {
            ui::beep();
        }
    } else if (fitsVisibleWidth(QString(key))) {
        insert(QString(key));
    } else {
        ui::beep();
    }
}

// Typing stops at the visible width: the edit does not scroll its text sideways.
bool TNumEdit::fitsVisibleWidth(const QString& inserted) const {
    const NumEditState state = editState();
    const QString candidate = QString(state.text).replace(state.selStart, state.selLength, inserted);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect rect =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return fontMetrics().horizontalAdvance(candidate) <= rect.width() - 2 * editHorizontalMargin;
}

// QLineEdit cuts a longer text at its maximum length, which would silently change the number.
void TNumEdit::requireFitsMaxLength(const QString& text) const {
    if (text.size() > maxLength()) {
        std::string message = "the numeric field holds at most ";
        message.append(std::to_string(maxLength()));
        message.append(" characters; the value needs ");
        message.append(std::to_string(text.size()));
        throw std::length_error(message);
    }
}

}  // namespace r10::framework
