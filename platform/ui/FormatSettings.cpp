#include "platform/ui/FormatSettings.h"

namespace r10::ui {
namespace {

// A QLocale separator is a string that may be empty or longer than one character.
QChar firstOr(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.front();
}

}  // namespace

FormatSettings workstationFormatSettings(const QLocale& workstation) {
    const QLocale locale =
        workstation.language() == QLocale::C ? QLocale(QLocale::Portuguese, QLocale::Brazil) : workstation;
    return {QStringLiteral("dd/mm/yyyy"), firstOr(locale.decimalPoint(), QLatin1Char('.')),
            firstOr(locale.groupSeparator(), QLatin1Char(','))};
}

FormatSettings& formatSettings() {
    static FormatSettings settings = workstationFormatSettings(QLocale::system());
    return settings;
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : previous_(formatSettings()) {
    formatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    formatSettings() = previous_;
}

}  // namespace r10::ui
