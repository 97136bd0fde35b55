#include "tests/support/RowNames.h"

#include <QString>

namespace r10::test {

namespace {

// Long enough for a routine call with its arguments or a statement's opening clauses; the whole row
// still shows as the test's GetParam().
constexpr qsizetype kLongestName = 100;

bool isNameCharacter(QChar c) {
    const char ascii = c.toLatin1();
    return (ascii >= 'A' && ascii <= 'Z') || (ascii >= 'a' && ascii <= 'z') || (ascii >= '0' && ascii <= '9');
}

}  // namespace

std::string testNameOf(std::string_view text) {
    if (text.empty()) {
        return "empty";
    }
    // Decomposed, an accented letter is its base letter followed by a combining mark, which is dropped
    // with the other characters a test name cannot hold.
    QString letters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                          .normalized(QString::NormalizationForm_D);
    letters.removeIf([](QChar c) { return c.isMark(); });
    std::string name;
    bool separated = false;
    for (qsizetype i = 0; i < letters.size() && static_cast<qsizetype>(name.size()) < kLongestName; ++i) {
        const QChar c = letters.at(i);
        // The sign of a number is spelled, so that -12 and 12 stay apart; the minus of 15-12 is a separator.
        const bool sign = c == QLatin1Char('-') && (i == 0 || !isNameCharacter(letters.at(i - 1))) &&
                          i + 1 < letters.size() && letters.at(i + 1).isDigit();
        if (sign || isNameCharacter(c)) {
            if (separated && !name.empty()) {
                name += '_';
            }
            name += sign ? std::string("minus_") : std::string(1, c.toLatin1());
            separated = false;
        } else {
            separated = true;
        }
    }
    return name.empty() ? "row" : name;
}

std::string UniqueNames::take(std::string name, std::size_t index) {
    if (index == 0) {
        taken_.clear();
    }
    std::string unique = name;
    for (int repeat = 2; taken_.contains(unique); ++repeat) {
        unique = name + '_' + std::to_string(repeat);
    }
    taken_.insert(unique);
    return unique;
}

}  // namespace r10::test
