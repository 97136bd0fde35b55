// Turns field values into the text a data text prints: the field's default text form, or a display format in
// the notation the templates use ("#,0.00;-#,0.00", "dd/mm/yyyy hh:nn:ss"), with the workstation's
// separators.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace r10::report {

// What a value formatter applies: separators, the default date and time formats, day and month names. The
// engine takes them as a value and knows nothing of where they come from; whoever runs a report builds them
// (the preview window, from the process's formatting settings of platform/ui).
struct FormatConventions {
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    // Day and month names for "ddd", "dddd", "mmm", "mmmm".
    QLocale namesLocale = QLocale::c();

    // The separators and names of `locale`, with the process's short date format "dd/mm/yyyy".
    static FormatConventions fromLocale(const QLocale& locale);
};

// Remembers the texts of the numbers it printed, so one formatter serves one report run at a time, not two
// threads at once.
class ValueFormatter {
public:
    explicit ValueFormatter(FormatConventions conventions) : conventions_(std::move(conventions)) {}

    const FormatConventions& conventions() const { return conventions_; }

    // `format` empty means the default text form. A null value prints nothing. Throws ReportError for a
    // format outside the supported notation or a format given for a value that is neither a number nor a
    // date.
    QString format(const QVariant& value, const QString& format) const;

    // Number formats: up to three sections "positive;negative;zero" of '0' (digit always shown), '#' (digit
    // shown when significant), '.' (decimal separator), ',' (grouping on), and quoted or other literal text
    // around them.
    QString formatNumber(double value, const QString& format) const;
    // Date formats: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss, z
    // zzz,
    // '/' and ':' as the separators, quoted literals.
    QString formatDateTime(const QDateTime& value, const QString& format) const;

    static bool isNumber(const QVariant& value);
    static bool isDateTime(const QVariant& value);

private:
    // A number's text in `format` (empty: the default text form of a fractional number), from the texts
    // printed before when it is among them: a report prints the same few readings, weights and counts
    // thousands of times, and formatting is the costly part.
    QString numberText(double value, const QString& format) const;
    QString defaultText(const QVariant& value) const;
    static QString defaultNumberText(double value, QChar decimalSeparator);
    static QDateTime moment(const QVariant& value);

    // The value's bits, not the value: a NaN, which the default text form prints, equals no value, itself
    // included, and would never be found again.
    struct NumberKey {
        QString format;
        quint64 bits = 0;
        friend bool operator==(const NumberKey&, const NumberKey&) = default;
        friend size_t qHash(const NumberKey& key, size_t seed) {
            return qHashMulti(seed, key.format, key.bits);
        }
    };

    FormatConventions conventions_;
    mutable QHash<NumberKey, QString> numberTexts_;
};

}  // namespace r10::report
