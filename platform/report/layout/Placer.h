// Places laid-out bands on pages, one below the other, breaking pages between rows: multi-column subreports
// fill their columns and continue on the next page with their column header; keep-together subreports move
// whole to a fresh page when that helps; boxes and rules that stretch with a band follow it on every page it
// reaches.
//
// The keep-together judgement: a subreport that does not fit in the rest of the page moves to the next page
// only when it fits on a fresh page and the current page already holds something; otherwise moving would only
// leave a gap, so it starts here and breaks between its rows.
#pragma once

#include <vector>

#include "platform/report/layout/LaidBand.h"
#include "platform/report/layout/PageTask.h"
#include "platform/report/layout/Pager.h"

namespace r10::report {

class Placer {
public:
    explicit Placer(Pager& pager) : pager_(pager) {}

    // Places `band` with its left edge at `x`, from the pager's position down. False only when measuring and
    // it does not fit. For a pager that never stops at page ends.
    bool place(const LaidBand& band, double x) { return placing(band, x).runToEnd(); }
    // The same as a task that stops after each page break where the pager asks for it (PageEnd). The placer
    // and the band must outlive the task.
    PageTask<bool> placing(const LaidBand& band, double x);

    // The height `band` takes when no page breaks it.
    static double naturalHeight(const LaidBand& band);

private:
    struct Frame {
        const LaidBand* band;
        double x;
        double bandTop;
        double segmentTop;
        bool firstSegment;
    };

    PageTask<bool> placeSubReport(const LaidSubReport& sub, double x);
    PageTask<bool> placeBody(const LaidSubReport& sub, double x);
    PageTask<bool> placeDownThenAcross(const LaidSubReport& sub, double x);
    PageTask<bool> placeAcrossThenDown(const LaidSubReport& sub, double x);
    bool fitsFrom(const LaidSubReport& sub, double x, double top) const;
    // Whether `height` fits below the position, or the position is at the top of a fresh page (where moving
    // on would gain nothing).
    bool hasRoom(double height) const;
    PageTask<bool> newPage();
    void putSegment(const Frame& frame, double end);

    Pager& pager_;
    std::vector<Frame> frames_;
};

}  // namespace r10::report
