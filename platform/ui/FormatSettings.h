// The workstation's formatting settings, one process-wide object as the forms and reports read them.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace r10::ui {

struct FormatSettings {
    // In the system's notation: "dd/mm/yyyy" is day, month and four-digit year.
    QString shortDateFormat;
    QChar decimalSeparator;
    QChar thousandSeparator;
    bool operator==(const FormatSettings&) const = default;
};

// The settings for a workstation whose locale is `workstation`: its own separators, with the short
// date format "dd/mm/yyyy". A workstation without a locale (C or POSIX: LANG unset or LANG=C) is set
// up as the plant's workstations are, with the Brazilian separators (decimal comma, thousands point),
// which are also those of the texts the plant's database composes.
FormatSettings workstationFormatSettings(const QLocale& workstation);

// Initialised on first use from the system's locale by workstationFormatSettings.
FormatSettings& formatSettings();

// Replaces the process-wide settings for a scope (tests) and restores the previous ones on destruction.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings previous_;
};

}  // namespace r10::ui
