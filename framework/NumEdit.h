// Single-line edit for numbers. While focused the user edits a plain fixed text under a key filter that keeps
// it a number with at most `decimals()` decimals; while unfocused the control paints the value itself,
// grouped in thousands, and it can refuse to lose the focus while the value lies outside a range. The text
// is the only state of the value. The text rules live in NumEditText; this class wires them to the events.
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "framework/NumEditText.h"

namespace r10::framework {

class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    // Longest text the control accepts by default. Any text this long reads as a finite number; a caller
    // that raises the maximum length past 4932 characters lets a pasted text read out of range.
    static constexpr int defaultMaxLength = 4096;

    explicit TNumEdit(QWidget* parent = nullptr);

    // Reads the text with the process's separators (see NumEditText::read).
    long double value() const;
    // Writes the fixed text of `value`; selects all when focused. Throws std::invalid_argument for an
    // infinite or NaN value and std::length_error when the text would exceed the maximum length.
    void setValue(long double value);

    std::uint8_t decimals() const { return decimals_; }
    // Rewrites the text with the new count of decimals. Throws std::length_error as setValue does.
    void setDecimals(std::uint8_t decimals);

    // Hides QLineEdit's alignment: this one applies to the edited and the painted text alike.
    NumEditAlignment alignment() const { return alignment_; }
    void setAlignment(NumEditAlignment alignment);

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool showSeparator);

    // The range checked when the control loses the focus; both 0 (the default) means no range.
    void setMinValue(long double minValue) { minValue_ = minValue; }
    void setMaxValue(long double maxValue) { maxValue_ = maxValue; }

    // The text the control paints while it does not have the focus.
    QString paintedText() const;

signals:
    // The control gained the focus from another control or as its window opened (also when it is the first
    // control to get the focus in a newly shown window). Not emitted when the focus comes back from another
    // application or a pop-up menu, nor when a failed range check takes the focus back.
    void entered();
    // The control lost the focus to another control with its value in range.
    void exited();
    // Every key pressed while the control has the focus, before the control handles it. Keys that neither
    // type a character nor move in the text (Page Up, Page Down, function keys) then go on to the parent
    // widget, as QLineEdit leaves them.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // A typed character, before the key filter; a directly connected handler may change `key` or drop it
    // (set it to QChar()).
    void keyPressed(QChar& key);
    // The range check failed as the control lost the focus. Without a connected handler the control beeps.
    void outOfRange(r10::framework::TNumEdit* control);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    NumEditText rules() const;
    NumEditText rules(std::uint8_t decimals) const;
    NumEditState editState() const;
    void applyEditState(const NumEditState& state);
    void receiveKey(QChar key);
    bool fitsVisibleWidth(const QString& inserted) const;
    void requireFitsMaxLength(const QString& text) const;

    std::uint8_t decimals_ = 2;
    NumEditAlignment alignment_ = NumEditAlignment::Right;
    bool showSeparator_ = true;
    long double minValue_ = 0;
    long double maxValue_ = 0;
    // The mouse press that brought the focus selects the whole text.
    bool selectAllOnPress_ = false;
    // The focus went to another application or a pop-up menu; its return is no new entry.
    bool leftWithWindow_ = false;
    // A failed range check is taking the focus back.
    bool refocusing_ = false;
};

}  // namespace r10::framework
