/*
 * Turns the words of the report command into checked options before any report work starts. The
 * loop hands each word to the login options first and then to its own names, and small converters
 * turn each value into a number, date, list or path. A bad value throws a UsageError at once;
 * missing options are found only after the last word, so options can come in any order.
 */
#include "tools/r10/ReportOptions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>
#include <limits>

namespace r10::tools {
namespace {

int wholeNumber(const std::string& option, const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops at the x, so end falls short, and a number
    // too large for int sets error. A leading blank or plus sign is refused as well.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        throw UsageError(option + " needs a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ": " + text);
    }
    return value;
}

int positiveNumber(const std::string& option, const std::string& text) {
    return wholeNumber(option, text, 1, std::numeric_limits<int>::max());
}

QDate slaughterDate(const std::string& text) {
    const QString date = QString::fromStdString(text);
    static const QRegularExpression shape(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    const QDate parsed = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    // Both tests are needed: the pattern fixes the count of digits and the slashes, and isValid()
    // refuses days that do not exist, so 31/02/2024 fits the pattern and still fails.
    if (!shape.match(date).hasMatch() || !parsed.isValid())
        throw UsageError("--date needs a date as dd/mm/yyyy: " + text);
    return parsed;
}

// "A,B" is two lines; an empty item is an empty line, which the form skips.
QStringList listLines(const std::string& text) {
    // An empty text gives one empty item, not an empty list.
    return QString::fromStdString(text).split(QLatin1Char(','));
}

QString outputFile(const std::string& text) {
    const QString path = QString::fromStdString(text);
    // Only the part after the last dot counts, in any case: "day.1.PDF" is accepted as pdf, and
    // the path goes back as typed.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension != u"pdf" && extension != u"png" && extension != u"raf")
        throw UsageError("--out needs a file ending in .pdf, .png or .raf: " + text);
    return path;
}

}  // namespace

ReportOptions parseReportOptions(Arguments arguments) {
    ReportOptions options;
    // Records that --line was seen, since its number alone is not tested for that. A missing date
    // shows as an invalid QDate and a missing output as an empty path.
    bool line = false;
    while (!arguments.done()) {
        const std::string word = arguments.take();
        // A login option has taken its value too by now, so the next word is a new option.
        if (options.login.take(word, arguments))
            continue;
        if (word == "--company") {
            options.company = positiveNumber(word, arguments.value(word));
        } else if (word == "--line") {
            options.filters.line = positiveNumber(word, arguments.value(word));
            line = true;
        } else if (word == "--date") {
            options.filters.date = slaughterDate(arguments.value(word));
        } else if (word == "--situacao") {
            options.filters.situacao = wholeNumber(word, arguments.value(word), 0, 2);
        } else if (word == "--assinatura") {
            options.filters.assinatura = wholeNumber(word, arguments.value(word), 0, 1);
        } else if (word == "--destinos") {
            options.filters.destinos = listLines(arguments.value(word));
        } else if (word == "--lotes") {
            options.filters.lotes = listLines(arguments.value(word));
        } else if (word == "--camaras") {
            options.filters.camaras = listLines(arguments.value(word));
        } else if (word == "--dpi") {
            options.dotsPerInch = wholeNumber(word, arguments.value(word), 30, 600);
        } else if (word == "--out") {
            options.out = outputFile(arguments.value(word));
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    options.login.check();
    if (!line)
        throw UsageError("--line is required");
    if (!options.filters.date.isValid())
        throw UsageError("--date is required");
    if (options.out.isEmpty())
        throw UsageError("--out is required");
    return options;
}

}  // namespace r10::tools
