// Where placed content goes: a current position going down a page, the page's usable bottom, and page breaks.
// The generator's pager writes real pages; a measuring pager only tells whether content would fit.
#pragma once

#include <coroutine>
#include <limits>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class Pager {
public:
    virtual ~Pager() = default;

    virtual double bottom() const = 0;
    // Where content begins on a page just started, below its header and reprinted group headers.
    virtual double freshTop() const = 0;
    // Ends the page and starts the next one, moving `y` to its fresh top; false when content cannot move to
    // another page (measuring).
    virtual bool breakPage() = 0;
    // Puts `item` on the page moved by `offset` millimetres (where its band is).
    virtual void put(const Primitive& item, QPointF offset) = 0;
    virtual bool measuring() const = 0;
    // A band placed on its own (not inside another's subreport) begins at `top` of the current page, any
    // page break to make room for it done.
    virtual void bandStarts(double top) { static_cast<void>(top); }
    // Whether a placement stops right after a page break (PageEnd) so that the run can hand the page out; the
    // run's pager does while it fills the body of its pages.
    virtual bool stopsAtPageEnds() const { return false; }
    // Where a placement stopped, for the run to resume it.
    virtual void stoppedAt(std::coroutine_handle<> placement) { static_cast<void>(placement); }

    double y = 0.0;
};

// Awaited by a placement right after a page break: stops it there when the pager asks for it.
struct PageEnd {
    Pager& pager;

    bool await_ready() const { return !pager.stopsAtPageEnds(); }
    void await_suspend(std::coroutine_handle<> placement) { pager.stoppedAt(placement); }
    void await_resume() const noexcept {}
};

// Measures content from `top` down to `bottom` on one page: nothing is written and no page can break.
class MeasuringPager final : public Pager {
public:
    MeasuringPager(double top, double bottom) : bottom_(bottom) { y = top; }

    double bottom() const override { return bottom_; }
    double freshTop() const override { return -std::numeric_limits<double>::infinity(); }
    bool breakPage() override { return false; }
    void put(const Primitive&, QPointF) override {}
    bool measuring() const override { return true; }

private:
    double bottom_;
};

}  // namespace r10::report
