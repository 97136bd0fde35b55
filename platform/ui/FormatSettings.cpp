/*
 * Builds the settings on the first call of formatSettings and hands out a reference to that one
 * object, so later callers see a change made through it.
 */
#include "platform/ui/FormatSettings.h"

#include <QLocale>

namespace r10::ui {
namespace {

// A QLocale separator is a string that may be empty or longer than one character.
QChar firstOr(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.front();
}

FormatSettings fromWorkstation() {
    const QLocale locale = QLocale::system();
    return {QStringLiteral("dd/mm/yyyy"), firstOr(locale.decimalPoint(), QLatin1Char('.')),
            firstOr(locale.groupSeparator(), QLatin1Char(','))};
}

}  // namespace

FormatSettings& formatSettings() {
    static FormatSettings settings = fromWorkstation();
    return settings;
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : previous_(formatSettings()) {
    formatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    formatSettings() = previous_;
}

}  // namespace r10::ui
