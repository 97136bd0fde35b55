// The options of `r10 report`, checked before anything runs: what to run the R10 report on and where to
// write it. The filter lists go on as typed, for the report form to judge.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "tools/r10/CommandLine.h"
#include "tools/r10/LoginOptions.h"
#include "tools/r10/UnattendedReport.h"

namespace r10::tools {

struct ReportOptions {
    LoginOptions login;
    double company = 1;
    ReportFilters filters;
    QString out;  // .pdf, .png or .raf
    int dotsPerInch = 150;
};

// Throws UsageError for an unknown option, an option without its value, neither or both of --db and --server,
// a missing --line, --date or
// --out, a number out of its range, a date that is not dd/mm/yyyy and an output that is not .pdf, .png or
// .raf.
ReportOptions parseReportOptions(Arguments arguments);

}  // namespace r10::tools
