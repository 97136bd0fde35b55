// Lays out one occurrence of a band: fires the band's hook, then lays out its components in order; a
// subreport in the band runs through its own pipeline right there (title, column header, one detail per row
// while the pipeline is on that row, column footer, summary after the last row; without rows only title and
// summary), so every hook fires exactly once, here.
#pragma once

#include <span>
#include <vector>

#include "platform/report/layout/LaidBand.h"
#include "platform/report/template/Band.h"
#include "platform/report/template/DBCalc.h"

namespace r10::report {

class BandLayouter {
public:
    BandLayouter(const TextMetrics& metrics, const ValueFormatter& formatter);

    // The page number and time that system variables print from now on.
    void setPage(int pageNumber, const QDateTime& now);

    // With `titleParts`, the band's title is the text each of those components prints, in their order,
    // joined by spaces.
    LaidBand layout(Band& band, std::span<const Component* const> titleParts = {});

    // The sums among the band's components (also inside regions), in the order they print.
    static std::vector<DBCalc*> sumsOf(const Band* band);

private:
    std::optional<LaidSubReport> layoutSubReport(SubReport& subReport);

    LayoutContext context_;
};

}  // namespace r10::report
