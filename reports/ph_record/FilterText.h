// Reading the report form's filter fields and the anomaly lists of the readings: plain text rules, apart
// from any control or database.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace r10::ph_record {

// A value typed into a filter field that the report cannot use. Its message is the one shown to the user.
class FilterError : public std::runtime_error {
public:
    explicit FilterError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A lot or chamber line as a 32-bit integer: leading blanks and a sign are accepted, nothing else (a
// trailing blank included). Throws FilterError "'%s' is not a valid integer value" with the line as typed.
int toInteger(const QString& line);

// The text without the blanks and control characters (everything up to the space character) at either end.
QString trimBlanks(const QString& text);

// The lines of a multi-line field as the platform's string lists hold them: a final line break ends the
// last line instead of starting an empty one.
QStringList fieldLines(const QString& text);

// The items of an anomaly list: separated by commas or blanks (anything up to the space character); blanks
// before an item are skipped; an item that starts with a double quote runs to the matching one, a doubled
// double quote inside standing for one; a comma at the very end gives one last empty item.
QStringList splitAnomalias(const QString& text);

}  // namespace r10::ph_record
