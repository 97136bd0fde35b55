// The text rules of the numeric edit control, apart from any widget: how its text reads as a number, how a
// number is written while editing (fixed text) and while displayed (grouped text), what a typed character
// does to the text, the range check and where the unfocused display puts its text. Plain values in, plain
// values out, so the rules are tested as tables without a display.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace r10::framework {

// Where the text sits, both while editing and in the painted display.
enum class NumEditAlignment { Left, Right, Center };

// The process's number separators, as the formatting settings give them.
struct NumEditSeparators {
    QChar decimal;
    QChar thousand;
};

// The edit's text and selection as the edit window reports them. `selStart` is the caret position when
// nothing is selected (`selLength` 0).
struct NumEditState {
    QString text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;

    friend bool operator==(const NumEditState&, const NumEditState&) = default;
};

// What a typed character leaves: the text and selection the edit holds before the character reaches it,
// the character it then receives (null: dropped) and whether the control beeps.
struct NumEditKeyResult {
    NumEditState state;
    QChar key;
    bool beep = false;
};

class NumEditText {
public:
    // Characters the edit window receives from the keyboard besides printable ones.
    static constexpr char16_t ctrlC = 3;
    static constexpr char16_t backspace = 8;
    static constexpr char16_t ctrlV = 22;
    static constexpr char16_t ctrlX = 24;

    // Significant digits a fixed text keeps; digits beyond them print as zeros.
    static constexpr int significantDigits = 20;

    NumEditText(std::uint8_t decimals, NumEditSeparators separators);

    // Digits and the first decimal separator count; every other character is skipped, and a text whose
    // first character is "-" reads negative. Empty text and a lone "-" read 0. Throws std::out_of_range for a
    // text whose digits exceed the range of long double (more than 4932 digits before the separator).
    long double read(const QString& text) const;

    // Fixed-point text with `decimals` digits after the separator, no grouping, at most 20 significant
    // digits (further digits print as zeros). Zero never carries a sign. Throws std::invalid_argument for an
    // infinite or NaN value.
    QString fixedText(long double value) const;
    // The fixed text with the thousands separator between groups of three integer digits.
    QString groupedText(long double value) const;
    // What the unfocused control paints: the grouped text, or the fixed text without grouping.
    QString displayText(long double value, bool showSeparator) const;

    // The character filter, the sign rule, the separator rule and the decimal limit, in that order, applied
    // to `key` typed into `state`.
    NumEditKeyResult keyPress(const NumEditState& state, QChar key) const;

    // Bounds included; both bounds 0 means no range.
    static bool inRange(long double value, long double minValue, long double maxValue);

    // Left edge of the unfocused display's text inside the rectangle [rectLeft, rectRight) (right edge
    // exclusive), `leftMargin` being the edit's own left margin plus its border.
    static int displayTextLeft(NumEditAlignment alignment, int rectLeft, int rectRight, int textWidth,
                               int leftMargin);

private:
    void applyCharacterFilter(NumEditKeyResult& result) const;
    void applySignRule(NumEditKeyResult& result) const;
    void applySeparatorRule(NumEditKeyResult& result) const;
    void applyDecimalLimit(NumEditKeyResult& result) const;

    std::uint8_t decimals_;
    NumEditSeparators separators_;
};

}  // namespace r10::framework
