/*
 * Turns typed filter text and stored anomaly lists into values and items without touching a
 * control or a database. The four functions keep no state and do not call one another. toInteger
 * reads a line strictly and throws on a bad one, while trimBlanks, fieldLines and splitAnomalias
 * take any text and return what they find.
 */
#include "reports/ph_record/FilterText.h"

#include <limits>

namespace r10::ph_record {
namespace {

bool isBlank(QChar c) {
    return c.unicode() <= u' ';
}

// Blanks in the sense of the platform's list parsing: the control characters and the space, but not the
// zero character, which ends the text.
bool isSeparatingBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

}  // namespace

int toInteger(const QString& line) {
    const auto refuse = [&line] {
        return FilterError(QStringLiteral("'%1' is not a valid integer value").arg(line));
    };
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == u'+' || line[i] == u'-')) {
        negative = line[i] == u'-';
        ++i;
    }
    if (i == line.size())
        throw refuse();
    qint64 value = 0;
    for (; i < line.size(); ++i) {
        if (line[i] < u'0' || line[i] > u'9')
            throw refuse();
        value = value * 10 + (line[i].unicode() - u'0');
        // The limit is 2147483648, one above the largest int, so that -2147483648 gets through;
        // refusing at once also keeps a long row of digits from overflowing the 64-bit value.
        if (value > qint64{std::numeric_limits<int>::max()} + 1)
            throw refuse();
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        throw refuse();
    return static_cast<int>(value);
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QStringList fieldLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // "1\n2\n" splits into "1", "2" and an empty string, which is dropped here.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QStringList splitAnomalias(const QString& text) {
    // The zero character ends the text, as it ends the platform's strings.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    // Without the cut a zero character would end an unquoted item but never be skipped, and the
    // loop below would stay on it.
    const QString value = zero < 0 ? text : text.left(zero);
    QStringList items;
    qsizetype p = 0;
    const qsizetype end = value.size();
    while (p < end && isSeparatingBlank(value[p]))
        ++p;
    while (p < end) {
        QString item;
        if (value[p] == u'"') {
            ++p;
            while (p < end) {
                if (value[p] == u'"') {
                    if (p + 1 < end && value[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += value[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < end && !isBlank(value[p]) && value[p] != u',')
                ++p;
            // Empty when the item starts at a comma: "PHA,,HEM" gives "PHA", an empty item and
            // "HEM".
            item = value.mid(start, p - start);
        }
        items.append(item);
        while (p < end && isSeparatingBlank(value[p]))
            ++p;
        if (p < end && value[p] == u',') {
            // The comma must be the very last character: "PHA," gives two items, but "PHA, " with
            // a trailing blank gives one.
            if (p + 1 == end)
                items.append(QString());
            do {
                ++p;
            } while (p < end && isSeparatingBlank(value[p]));
        }
    }
    return items;
}

}  // namespace r10::ph_record
