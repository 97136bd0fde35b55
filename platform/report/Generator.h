// Runs a report template once over its master pipeline and returns the pages, in memory.
//
// Hook order, which print-time routines rely on: the report's hook before any band; on every page the page
// header's hook, then (when the page ends) the page footer's; a group header's hook while the master is on
// the group's first row, and again whenever the header is reprinted at the top of a further page of the
// group, with the row current at that moment; the detail's hook once per master row; a subreport's detail
// hook while its pipeline is on the row and its summary hook after its last row; a data text's print hook
// each time it prints; a group footer's hook while the master is still on the group's last row; the summary's
// hook after the last group footer. Content is laid out once, with its hooks, and then placed: moving content
// to another page never fires a hook again.
#pragma once

#include <QDateTime>
#include <functional>

#include "DisplayList.h"
#include "Report.h"
#include "TextMetrics.h"
#include "ValueFormatter.h"

namespace report {

class Generator {
public:
    using Clock = std::function<QDateTime()>;

    explicit Generator(FormatSettings settings, Clock clock = &QDateTime::currentDateTime);

    // Generates every page of `report`. Whatever a hook or a pipeline throws ends the run and reaches the
    // caller; ReportError for a template that cannot be printed as written. The report is not kept.
    Document generate(Report& report);

private:
    TextMetrics metrics_;
    ValueFormatter formatter_;
    Clock clock_;
};

}  // namespace report
