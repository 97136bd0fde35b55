// The numeric edit's text rules: a text read as a number and written back for display, and a key typed
// into the text at a selection. Input: byte 0 the decimals; byte 1 bit 0 the separators (0: "," decimal
// and "." thousands, 1: the other way round), bit 1 whether the display groups thousands; bytes 2 and 3
// pick the selection; bytes 4 and 5 the key (UTF-16, low byte first); the rest the text (UTF-8).
// A std::out_of_range is the answer to a text beyond the largest number. The display text holds only a
// sign, digits and the separators, and the selection after a key stays inside the text: anything else is
// a fault.
#include <QChar>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "framework/NumEditText.h"

namespace {

using r10::framework::NumEditKeyResult;
using r10::framework::NumEditSeparators;
using r10::framework::NumEditState;
using r10::framework::NumEditText;

constexpr std::size_t kHeaderBytes = 6;

[[noreturn]] void fault(const char* what, const QString& text) {
    std::cerr << what << ": \"" << text.toStdString() << "\"\n";
    std::abort();
}

bool isDisplayCharacter(QChar c, const NumEditSeparators& separators) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == separators.decimal || c == separators.thousand;
}

void checkDisplay(const NumEditText& rules, const NumEditSeparators& separators, const QString& text,
                  bool showSeparator) {
    const QString display = rules.displayText(rules.read(text), showSeparator);
    for (const QChar c : display) {
        if (!isDisplayCharacter(c, separators)) {
            fault("display text with a character that is no digit, sign or separator", display);
        }
    }
}

void checkKey(const NumEditText& rules, const NumEditState& state, QChar key) {
    const NumEditKeyResult result = rules.keyPress(state, key);
    const NumEditState& after = result.state;
    if (after.selStart < 0 || after.selLength < 0 || after.selStart + after.selLength > after.text.size()) {
        fault("selection outside the text after a key", after.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    const NumEditSeparators separators = (data[1] & 1) != 0
                                             ? NumEditSeparators{QLatin1Char('.'), QLatin1Char(',')}
                                             : NumEditSeparators{QLatin1Char(','), QLatin1Char('.')};
    const NumEditText rules(data[0], separators);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + kHeaderBytes,
                                           static_cast<qsizetype>(size - kHeaderBytes));
    NumEditState state{text, 0, 0};
    state.selStart = data[2] % (text.size() + 1);
    state.selLength = data[3] % (text.size() - state.selStart + 1);
    const QChar key(static_cast<char16_t>(data[4] | data[5] << 8));
    try {
        checkDisplay(rules, separators, text, (data[1] & 2) != 0);
    } catch (const std::out_of_range&) {
    }
    try {
        checkKey(rules, state, key);
    } catch (const std::out_of_range&) {
    }
    return 0;
}
