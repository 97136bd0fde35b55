// Runs a report template once over its master pipeline and returns the pages, in memory.
//
// Hook order, which print-time routines rely on: the report's hook before any band; on every page the page
// header's hook, then (when the page ends) the page footer's; a group header's hook while the master is on
// the group's first row, and again whenever the header is reprinted at the top of a further page of the
// group, with the row current at that moment; the detail's hook once per master row; a subreport's detail
// hook while its pipeline is on the row and its summary hook after its last row (a subreport without rows
// still fires its title's and summary's hooks); a data text's print hook
// each time it prints; a group footer's hook while the master is still on the group's last row; the summary's
// hook after the last group footer. Content is laid out once, with its hooks, and then placed: moving content
// to another page never fires a hook again.
//
// Where a group with an outline title begins (its header's first occurrence) and where the summary begins,
// the document's outline gains an entry: a group's level counts the groups around it that have titles.
//
// A run can also go page by page (Generation), so a viewer shows the first page while the rest is still to
// come; the pages and the hook order are those of a run in one go, only spread over several calls.
#pragma once

#include <QDateTime>
#include <functional>
#include <memory>
#include <span>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/layout/TextMetrics.h"
#include "platform/report/layout/ValueFormatter.h"
#include "platform/report/template/Report.h"

namespace r10::report {

class Generation;

class Generator {
public:
    using Clock = std::function<QDateTime()>;

    explicit Generator(FormatConventions conventions, Clock clock = &QDateTime::currentDateTime);

    // Generates every page of `report`. Whatever a hook or a pipeline throws ends the run and reaches the
    // caller; ReportError for a template that cannot be printed as written. The report is not kept.
    Document generate(Report& report);

    // Starts a run of `report` that generates pages on request. Neither the report nor this generator is
    // owned: both must outlive the run. Throws ReportError as generate() does; a template without a master
    // pipeline or with a subreport without usable column positions before any hook fires.
    Generation start(Report& report);

private:
    TextMetrics metrics_;
    ValueFormatter formatter_;
    Clock clock_;
};

// One run of a report in progress. A page counts as complete once the run has moved past it (its footer is
// placed); the page being filled is not shown to callers until then.
class Generation {
public:
    Generation(Generation&&) noexcept;
    Generation& operator=(Generation&&) noexcept;
    ~Generation();

    // Runs the report on until one more page is complete or the report ends, also in the middle of a master
    // row whose content fills several pages (the rest of it is placed by the next calls). Whatever a hook or
    // a pipeline throws ends the run and reaches the caller; calling again after that throws ReportError, and
    // so does calling after the end.
    void generateNextPage();
    bool finished() const;
    int completedPages() const;
    // A complete page, 0-based; valid until the next call that changes the run.
    const Page& page(int index) const;
    const QString& documentName() const;
    // The outline's entries on complete pages, in page order; valid until the next call that changes the run.
    std::span<const OutlineEntry> outline() const;
    // The report's document properties as they stand after the report's hook (at the end, as they ended).
    const DocumentProperties& properties() const;
    // The whole document of a finished run; the run is left empty. Throws ReportError before the end.
    Document takeDocument();

private:
    friend class Generator;
    class Run;
    explicit Generation(std::unique_ptr<Run> run);

    std::unique_ptr<Run> run_;
};

}  // namespace r10::report
