// The options of `r10 report`, checked before anything runs: what to run the R10 report on and where to
// write it. The filter lists go on as typed, for the report form to judge.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "tools/r10/CommandLine.h"
#include "tools/r10/UnattendedReport.h"

namespace r10::tools {

struct ReportOptions {
    std::string database;
    std::string user;  // --user, else defaultUser()
    std::optional<std::string> passwordFile;
    std::optional<std::string> rolePasswordFile;
    double company = 1;
    ReportFilters filters;
    QString out;  // .pdf, .png or .raf
    int dotsPerInch = 150;
};

// Throws UsageError for an unknown option, an option without its value, a missing --db, --line, --date or
// --out, a number out of its range, a date that is not dd/mm/yyyy and an output that is not .pdf, .png or
// .raf.
ReportOptions parseReportOptions(Arguments arguments);

}  // namespace r10::tools
