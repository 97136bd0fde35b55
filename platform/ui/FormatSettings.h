// The workstation's formatting settings, one process-wide object as the forms and reports read them.
#pragma once

#include <QChar>
#include <QString>

namespace r10::ui {

struct FormatSettings {
    // In the system's notation: "dd/mm/yyyy" is day, month and four-digit year.
    QString shortDateFormat;
    QChar decimalSeparator;
    QChar thousandSeparator;
    bool operator==(const FormatSettings&) const = default;
};

// Initialised on first use from the workstation's locale, with the short date format "dd/mm/yyyy".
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
