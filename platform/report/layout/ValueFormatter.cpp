/*
 * Interprets display formats character by character and prints numbers and dates by them. format()
 * sorts a value by its type: numbers go through numberText, which reuses texts kept in
 * numberTexts_ and otherwise calls formatNumber, while dates become a QDateTime for
 * formatDateTime. For a number, the format is cut into sections, the section suiting the value's
 * sign and size is parsed, and prefix, digits and suffix are put together from it. Both paths take
 * their separators from conventions_. Formats are read while printing, so a malformed one throws
 * through refuse() only once a value is printed with it.
 */
#include "platform/report/layout/ValueFormatter.h"

#include <QMetaType>
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// Being noreturn lets callers end on it without a return value, as format() does.
[[noreturn]] void refuse(const QString& format, const QString& why) {
    throw ReportError(QStringLiteral("display format \"%1\": %2").arg(format, why).toStdString());
}

bool isQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Reads a quoted literal starting at `pos` (the opening quote); leaves `pos` after the closing quote.
QString readQuoted(const QString& format, qsizetype& pos) {
    const QChar quote = format[pos];
    // Only the same kind of mark closes the literal, so a double quote may stand inside single
    // quotes and the other way round. There is no escape for the mark itself.
    const qsizetype close = format.indexOf(quote, pos + 1);
    if (close < 0) {
        refuse(format, QStringLiteral("unterminated quoted text"));
    }
    QString literal = format.mid(pos + 1, close - pos - 1);
    pos = close + 1;
    return literal;
}

// Cuts the format at semicolons outside quotes. The result has at least one section, so an empty
// format gives one empty section and sections[0] can be read without a check.
std::vector<QString> splitSections(const QString& format) {
    std::vector<QString> sections(1);
    for (qsizetype pos = 0; pos < format.size();) {
        const QChar c = format[pos];
        if (isQuote(c)) {
            const qsizetype start = pos;
            readQuoted(format, pos);
            // The quotes are copied along with the text because parseSection reads the section
            // again and must still see what is literal.
            sections.back() += format.mid(start, pos - start);
        } else {
            if (c == QLatin1Char(';')) {
                sections.emplace_back();
            } else {
                sections.back() += c;
            }
            ++pos;
        }
    }
    if (sections.size() > 3) {
        refuse(format, QStringLiteral("more than three sections"));
    }
    return sections;
}

// What one section asks for: the literal text on both sides of the digits and the limits for the
// digits between them. hasDigits stays false for a section made of text alone.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

// `format` serves the error messages only; the parsing reads `section`. For "#,0.0#" the result is
// one integer digit at least, one to two decimals, and grouping.
NumberSection parseSection(const QString& format, const QString& section) {
    NumberSection parsed;
    QString literal;
    bool afterPoint = false;
    // Runs for each '0', '#', '.' and ','. The first one turns the text gathered so far into the
    // prefix; any text gathered after that and before a later one stands between digits and is
    // refused.
    auto placeholder = [&] {
        if (!parsed.hasDigits) {
            parsed.prefix = literal;
        } else if (!literal.isEmpty()) {
            refuse(format, QStringLiteral("text between digit placeholders"));
        }
        literal.clear();
        parsed.hasDigits = true;
    };
    for (qsizetype pos = 0; pos < section.size();) {
        const QChar c = section[pos];
        if (isQuote(c)) {
            // Quotes are known to be closed here, since splitSections has already read each of
            // them in the whole format.
            literal += readQuoted(section, pos);
            continue;
        }
        ++pos;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            placeholder();
            if (afterPoint) {
                ++parsed.maxDecimals;
                if (c == QLatin1Char('0')) {
                    // A '0' makes every decimal up to its own place required, so "0.#0" asks for
                    // two decimals just as "0.00" does.
                    parsed.minDecimals = parsed.maxDecimals;
                }
            } else if (c == QLatin1Char('0')) {
                ++parsed.minIntegerDigits;
            }
        } else if (c == QLatin1Char('.')) {
            if (afterPoint) {
                refuse(format, QStringLiteral("two decimal points"));
            }
            placeholder();
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            placeholder();
            // A comma turns grouping on wherever it stands before the decimal point, and the
            // groups are of three digits regardless of its position. After the point it is
            // accepted without effect.
            parsed.grouping = parsed.grouping || !afterPoint;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && pos < section.size() &&
                   (section[pos] == QLatin1Char('+') || section[pos] == QLatin1Char('-'))) {
            // `pos` already stands past the E, so the condition looks at the character after it.
            // An E not followed by a sign is ordinary literal text.
            refuse(format, QStringLiteral("scientific notation is not supported"));
        } else {
            literal += c;
        }
    }
    if (parsed.hasDigits) {
        // Text left over after the last placeholder was never claimed by placeholder(), so it is
        // the suffix.
        parsed.suffix = literal;
    } else {
        parsed.prefix = literal;
    }
    return parsed;
}

// A separator goes in wherever a multiple of three digits remains: in "1234567" that is before
// index 1 (six left) and index 4 (three left), giving "1,234,567".
QString group(const QString& digits, QChar separator) {
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[i];
    }
    return grouped;
}

// Judges by the printed digits, so it agrees with the rounding formatNumber prints: with two
// decimals 0.004 becomes "0.00" and counts as zero, 0.006 becomes "0.01" and does not.
bool roundsToZero(double magnitude, int decimals) {
    const QString digits = QString::number(magnitude, 'f', decimals);
    return std::ranges::none_of(digits,
                                [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

// Past this many texts a formatter forgets them, so a long report of unique numbers does not hold them all.
constexpr qsizetype kMaxRememberedNumbers = 20000;

}  // namespace

FormatConventions FormatConventions::fromLocale(const QLocale& locale) {
    FormatConventions conventions;
    // Each separator is held as a single QChar, so just the first character of the locale's string
    // is kept. The date and time separators and formats keep their defaults.
    conventions.decimalSeparator = locale.decimalPoint().at(0);
    conventions.thousandSeparator = locale.groupSeparator().at(0);
    conventions.namesLocale = locale;
    return conventions;
}

// Types outside this list count as non-numbers, so format() refuses a display format for them
// unless they are dates.
bool ValueFormatter::isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// A date prints as its midnight. QVariant would turn it into a local date-time, and in a zone whose summer
// time starts at midnight that day has no midnight: it would print as one in the morning.
QDateTime ValueFormatter::moment(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) {
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    }
    return value.toDateTime();
}

bool ValueFormatter::isDateTime(const QVariant& value) {
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

QString ValueFormatter::format(const QVariant& value, const QString& format) const {
    // Comes before the format is looked at, so a null value prints nothing even with a malformed
    // format.
    if (value.isNull()) {
        return {};
    }
    if (format.isEmpty()) {
        return defaultText(value);
    }
    if (isNumber(value)) {
        return numberText(value.toDouble(), format);
    }
    if (isDateTime(value)) {
        return formatDateTime(moment(value), format);
    }
    refuse(format, QStringLiteral("given for a value that is neither a number nor a date"));
}

QString ValueFormatter::numberText(double value, const QString& format) const {
    // The key leaves out the separators, which holds as long as conventions_ does not change while
    // numberTexts_ has entries.
    const NumberKey key{format, std::bit_cast<quint64>(value)};
    const auto found = numberTexts_.constFind(key);
    if (found != numberTexts_.constEnd()) {
        return *found;
    }
    // A refused format throws here, before the insert, so a failure is not remembered and throws
    // again next time.
    QString text = format.isEmpty() ? defaultNumberText(value, conventions_.decimalSeparator)
                                    : formatNumber(value, format);
    if (numberTexts_.size() >= kMaxRememberedNumbers) {
        numberTexts_.clear();
    }
    numberTexts_.insert(key, text);
    return text;
}

QString ValueFormatter::defaultNumberText(double value, QChar decimalSeparator) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3. Very large
    // or small values come out with an exponent.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString ValueFormatter::defaultText(const QVariant& value) const {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return numberText(value.toDouble(), {});
    }
    if (isDateTime(value)) {
        const QDateTime dateTime = moment(value);
        // A date-time that falls exactly on midnight prints like a plain date, without its time.
        if (dateTime.time() == QTime(0, 0)) {
            return formatDateTime(dateTime, conventions_.shortDateFormat);
        }
        return formatDateTime(dateTime,
                              conventions_.shortDateFormat + QLatin1Char(' ') + conventions_.longTimeFormat);
    }
    return value.toString();
}

QString ValueFormatter::formatNumber(double value, const QString& format) const {
    // Must precede the zero test: the text of an infinity or NaN has no digits 1 to 9, so
    // roundsToZero would take it for zero.
    if (!std::isfinite(value)) {
        refuse(format, QStringLiteral("the value is not a finite number"));
    }
    const std::vector<QString> sections = splitSections(format);
    NumberSection chosen = parseSection(format, sections[0]);
    const double magnitude = std::fabs(value);
    // A negative value that rounds to zero loses its sign: -0.004 in "0.00" prints "0.00", not
    // "-0.00".
    bool minus = value < 0 && !roundsToZero(magnitude, chosen.maxDecimals);
    // A negative section supplies its own sign as literal text, so the automatic minus is dropped.
    // When that section is empty, the first one is used with the minus.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        chosen = parseSection(format, sections[1]);
        minus = false;
    }
    // Tested after the negative section is chosen, so that section's decimals decide what rounds
    // to zero, and the zero section wins over it.
    if (sections.size() == 3 && !sections[2].isEmpty() && roundsToZero(magnitude, chosen.maxDecimals)) {
        chosen = parseSection(format, sections[2]);
        minus = false;
    }
    // A section without placeholders prints its text in place of the number, with no sign added.
    if (!chosen.hasDigits) {
        return chosen.prefix;
    }

    const QString digits = QString::number(magnitude, 'f', chosen.maxDecimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? digits : digits.left(point);
    QString decimals = point < 0 ? QString() : digits.mid(point + 1);
    // Optional decimals go only while they are trailing zeros: in "0.0#", 1.5 starts as "50" and
    // ends as "5", while 2 keeps one "0".
    while (decimals.size() > chosen.minDecimals && decimals.endsWith(QLatin1Char('0'))) {
        decimals.chop(1);
    }
    // Without a required integer digit the lone zero is dropped: 0.5 in "#.00" prints ".50", and 0
    // in "#" prints no digits at all.
    if (integerPart == QLatin1String("0") && chosen.minIntegerDigits == 0) {
        integerPart.clear();
    }
    while (integerPart.size() < chosen.minIntegerDigits) {
        integerPart.prepend(QLatin1Char('0'));
    }
    // Grouping follows the padding so that added zeros are grouped too: 7 in "0,000" becomes
    // "0007", then "0,007".
    if (chosen.grouping) {
        integerPart = group(integerPart, conventions_.thousandSeparator);
    }
    QString text = chosen.prefix + integerPart;
    if (!decimals.isEmpty()) {
        text += conventions_.decimalSeparator + decimals;
    }
    text += chosen.suffix;
    // The automatic minus goes before the prefix, not between prefix and digits.
    return minus ? QLatin1Char('-') + text : text;
}

QString ValueFormatter::formatDateTime(const QDateTime& value, const QString& format) const {
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale& names = conventions_.namesLocale;
    auto padded = [](int number, int width) {
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    };

    QString text;
    // Tells minutes from months for "m" and "mm". Only letter elements change it, so separators
    // and quoted text between hour and minutes do not matter: in "hh:mm" the second element is
    // minutes.
    bool afterHour = false;
    for (qsizetype pos = 0; pos < format.size();) {
        const QChar c = format[pos];
        if (isQuote(c)) {
            text += readQuoted(format, pos);
            continue;
        }
        if (!c.isLetter()) {
            text += c == QLatin1Char('/')   ? conventions_.dateSeparator
                    : c == QLatin1Char(':') ? conventions_.timeSeparator
                                            : c;
            ++pos;
            continue;
        }
        const QChar letter = c.toLower();
        qsizetype run = 1;
        // Letters are matched regardless of case, so "MM" means the same as "mm", and the length
        // of the run picks the form.
        while (pos + run < format.size() && format[pos + run].toLower() == letter) {
            ++run;
        }
        pos += run;
        // A letter outside Latin-1 becomes 0 here, matches no element and ends in the refusal
        // below.
        const char token = static_cast<char>(letter.toLatin1());
        if (token == 'm' && afterHour && run <= 2) {
            // The run length is a minimum width: minute 5 prints "5" for one letter and "05" for
            // two, while 42 prints in full for both.
            text += padded(time.minute(), static_cast<int>(run));
        } else if (token == 'd' && run <= 2) {
            text += padded(date.day(), static_cast<int>(run));
        } else if (token == 'd' && run <= 4) {
            text += names.dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (token == 'm' && run <= 2) {
            text += padded(date.month(), static_cast<int>(run));
        } else if (token == 'm' && run <= 4) {
            text += names.monthName(date.month(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (token == 'y' && (run == 2 || run == 4)) {
            text += run == 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (token == 'h' && run <= 2) {
            text += padded(time.hour(), static_cast<int>(run));
        } else if (token == 'n' && run <= 2) {
            text += padded(time.minute(), static_cast<int>(run));
        } else if (token == 's' && run <= 2) {
            text += padded(time.second(), static_cast<int>(run));
        } else if (token == 'z' && (run == 1 || run == 3)) {
            text += padded(time.msec(), static_cast<int>(run));
        } else {
            refuse(format, QStringLiteral("\"%1\" is not a date or time element").arg(QString(run, c)));
        }
        // Reset by each following element, so in "hh:nn mm" the last element is the month again.
        afterHour = token == 'h';
    }
    return text;
}

}  // namespace r10::report
