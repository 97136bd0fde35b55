#include "platform/data/SqlText.h"

namespace r10::data {
namespace {

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u == '#';
}

// The position just after the quote that closes the quoted text starting at `open`; a doubled
// quote inside stands for one quote and does not close it. The text's end when unterminated.
qsizetype skipQuoted(const QString& text, qsizetype open) {
    const QChar quote = text[open];
    qsizetype i = open + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

qsizetype skipLineComment(const QString& text, qsizetype start) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    return end < 0 ? text.size() : end + 1;
}

qsizetype skipBlockComment(const QString& text, qsizetype start) {
    const qsizetype end = text.indexOf(QLatin1String("*/"), start + 2);
    return end < 0 ? text.size() : end + 2;
}

void addOnce(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

qsizetype nameEnd(const QString& text, qsizetype start) {
    qsizetype end = start;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return end;
}

}  // namespace

QStringList parameterNames(const QString& text) {
    QStringList names;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipQuoted(text, i);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = skipLineComment(text, i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = skipBlockComment(text, i);
        } else if (c == QLatin1Char(':') && isNameChar(next)) {
            const qsizetype end = nameEnd(text, i + 1);
            addOnce(names, text.mid(i + 1, end - i - 1));
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

bool returnsRows(const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = skipLineComment(text, i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = skipBlockComment(text, i);
        } else {
            break;
        }
    }
    const QString word = text.mid(i, nameEnd(text, i) - i);
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0;
}

}  // namespace r10::data
