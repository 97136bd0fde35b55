/*
 * Scans statement text with the database's own lexical functions, so both agree on where literals,
 * comments and names end. parameterNames walks the whole text, steps over each such span in one go
 * and collects the names that follow a colon. returnsRows looks only as far as the first word.
 */
#include "platform/data/SqlText.h"

#include <string>
#include <string_view>

#include "plantdb/dialect/parser/Lexical.h"

namespace r10::data {
namespace {

using plantdb::dialect::isBlank;
using plantdb::dialect::isNameCharacter;
using plantdb::dialect::spanOpening;

// Where the literal or comment that opens at `offset` ends, or offset itself when none opens there.
std::size_t pastSpan(std::string_view text, std::size_t offset) {
    const auto kind = spanOpening(text, offset);
    return kind ? plantdb::dialect::spanEnd(text, offset, *kind).end : offset;
}

std::size_t nameEnd(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return end;
}

void addOnce(QStringList& names, const QString& name) {
    if (!names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

}  // namespace

// The text is read in UTF-8, the database's own form of it; names are ASCII.
QStringList parameterNames(const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::string_view sql = utf8;
    QStringList names;
    std::size_t i = 0;
    while (i < sql.size()) {
        // Spans are tested before colons, so the colon in 'a:b' is passed over with its literal.
        if (const std::size_t past = pastSpan(sql, i); past != i) {
            i = past;
        } else if (sql[i] == ':' && i + 1 < sql.size() && isNameCharacter(sql[i + 1])) {
            // With ":id" at offset 10 the name runs from 11 up to 13, where the scan goes on. The
            // colon of ":=" does not get here, because "=" is not a name character.
            const std::size_t end = nameEnd(sql, i + 1);
            addOnce(names, QString::fromLatin1(sql.substr(i + 1, end - i - 1)));
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

bool returnsRows(const QString& text) {
    const std::string utf8 = text.toStdString();
    const std::string_view sql = utf8;
    std::size_t i = 0;
    while (i < sql.size()) {
        if (isBlank(sql[i]) || sql[i] == '(') {
            ++i;
        } else if (const auto kind = plantdb::dialect::commentOpening(sql, i)) {
            i = plantdb::dialect::spanEnd(sql, i, *kind).end;
        } else {
            break;
        }
    }
    // The complete word is compared, so SELECTED is no match. Empty text, or a first character
    // that cannot be in a name, gives an empty word and the answer false.
    const QString word = QString::fromLatin1(sql.substr(i, nameEnd(sql, i) - i));
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0;
}

}  // namespace r10::data
