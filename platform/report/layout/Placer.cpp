/*
 * Places laid-out bands on pages, going down from the pager's `y` and breaking the page where
 * content no longer fits. Control recurses: placing a band places its subreports, whose titles,
 * headers, rows, footers and summaries are placed as bands again. Each band in progress has an
 * entry in `frames_`, so a page break deep inside can close and reopen the stretching boxes and
 * rules of the bands around it. Run on a MeasuringPager, the same code yields heights and tells
 * whether content fits. A task returns false only when the pager refuses to break, and its callers
 * pass that up at once.
 */
#include "platform/report/layout/Placer.h"

#include <algorithm>

namespace r10::report {

namespace {

// Positions are compared with a tolerance of a micrometre so that content filling a page exactly still fits.
constexpr double kEpsilon = 0.001;

// A stretching primitive on the band's first page: it keeps its top and grows by `growth`.
Primitive grown(const Primitive& item, double growth) {
    if (const auto* box = std::get_if<Box>(&item)) {
        Box copy = *box;
        // `growth` is negative when the page ends above the band's design bottom; the box is then
        // cut, but not below zero height.
        copy.rect.setHeight(std::max(0.0, copy.rect.height() + growth));
        return copy;
    }
    // Only vertical rules stretch; any other rule is returned unchanged.
    if (const auto* rule = std::get_if<Rule>(&item); rule && rule->line.dx() == 0.0) {
        Rule copy = *rule;
        copy.line.setP2(QPointF(copy.line.x2(), std::max(copy.line.y1(), copy.line.y2() + growth)));
        return copy;
    }
    return item;
}

// A stretching primitive on a further page of its band: it spans the band's part of that page.
std::optional<Primitive> spanning(const Primitive& item, double top, double bottom) {
    if (const auto* box = std::get_if<Box>(&item)) {
        Box copy = *box;
        copy.rect = QRectF(copy.rect.left(), top, copy.rect.width(), bottom - top);
        return copy;
    }
    // What yields nothing here, such as a horizontal rule, prints on the band's first page only.
    if (const auto* rule = std::get_if<Rule>(&item); rule && rule->line.dx() == 0.0) {
        Rule copy = *rule;
        copy.line = QLineF(copy.line.x1(), top, copy.line.x1(), bottom);
        return copy;
    }
    return std::nullopt;
}

}  // namespace

double Placer::naturalHeight(const LaidBand& band) {
    if (band.subReports.empty()) {
        return band.designHeight;
    }
    // With an infinite bottom everything has room and no break is asked for, so the final `y`,
    // counted from 0, is the height.
    MeasuringPager measure(0.0, std::numeric_limits<double>::infinity());
    Placer(measure).place(band, 0.0);
    return measure.y;
}

// Content at the fresh top has room however tall it is: another page would offer no more, and
// breaking would leave this one empty. A measuring pager's fresh top is minus infinity, so there
// the bottom alone decides.
bool Placer::hasRoom(double height) const {
    return pager_.y + height <= pager_.bottom() + kEpsilon || pager_.y <= pager_.freshTop() + kEpsilon;
}

PageTask<bool> Placer::newPage() {
    // The open bands' parts go out before the break, while the page being left is still the one
    // `put` writes to.
    for (const Frame& frame : frames_) {
        putSegment(frame, pager_.y);
    }
    if (!pager_.breakPage()) {
        co_return false;
    }
    for (Frame& frame : frames_) {
        frame.segmentTop = pager_.y;
        frame.firstSegment = false;
    }
    // Comes last so that a run stopped here resumes with `y` and all frames already set for the
    // new page.
    co_await PageEnd{pager_};
    co_return true;
}

void Placer::putSegment(const Frame& frame, double end) {
    for (const Primitive& item : frame.band->primitives.stretching) {
        if (frame.firstSegment) {
            // A band of design height 50 that starts at 200 on a page left at 230 has growth -20,
            // so a box 50 high is cut to 30.
            const double growth = end - frame.bandTop - frame.band->designHeight;
            pager_.put(grown(item, growth), QPointF(frame.x, frame.bandTop));
        } else if (auto part = spanning(item, frame.segmentTop, end)) {
            // The part's top and bottom are already page positions, so only x is shifted.
            pager_.put(*part, QPointF(frame.x, 0.0));
        }
    }
}

PageTask<bool> Placer::placing(const LaidBand& band, double x) {
    if (!hasRoom(band.designHeight)) {
        if (!co_await newPage()) {
            co_return false;
        }
    }
    const double bandTop = pager_.y;
    // Nested bands find their parent's frame here and are not announced.
    if (frames_.empty()) {
        pager_.bandStarts(bandTop);
    }
    for (const Primitive& item : band.primitives.fixed) {
        pager_.put(item, QPointF(x, bandTop));
    }
    // The frame keeps a pointer to `band`, which must therefore stay alive while the placement is
    // stopped at a page end.
    frames_.push_back({&band, x, bandTop, bandTop, true});
    double previousEnd = bandTop;
    double previousDesignBottom = 0.0;
    for (std::size_t i = 0; i < band.subReports.size(); ++i) {
        const LaidSubReport& sub = band.subReports[i];
        // Later subreports keep their designed gap to the one before. If the first is designed
        // from 10 to 30 but ends at 80, a second designed at 35 starts at 85; one designed beside
        // or overlapping the first starts right at its end.
        pager_.y = i == 0 ? bandTop + sub.design.top()
                          : previousEnd + std::max(0.0, sub.design.top() - previousDesignBottom);
        if (!co_await placeSubReport(sub, x + sub.design.left())) {
            frames_.pop_back();
            co_return false;
        }
        previousEnd = pager_.y;
        previousDesignBottom = sub.design.bottom();
    }
    // Read back only now, because page breaks among the subreports update `segmentTop` and
    // `firstSegment`.
    const Frame frame = frames_.back();
    frames_.pop_back();
    // The design height is a minimum only while the band is on its first page; after a break the
    // band ends with its content.
    const double end =
        std::max(pager_.y, frame.firstSegment ? bandTop + band.designHeight : frame.segmentTop);
    putSegment(frame, end);
    pager_.y = end;
    co_return true;
}

// A dry run with its own Placer, so the real frames and `y` stay untouched; it fails as soon as a
// page break would be needed.
bool Placer::fitsFrom(const LaidSubReport& sub, double x, double top) const {
    MeasuringPager measure(top, pager_.bottom());
    Placer measurer(measure);
    return measurer.placeBody(sub, x).runToEnd();
}

PageTask<bool> Placer::placeSubReport(const LaidSubReport& sub, double x) {
    // Moves the subreport only if that keeps it whole. With a fresh top of 30 and a bottom of 280,
    // one 100 high at 200 moves to the next page, while one 300 high starts at 200 and is split.
    if (sub.keepTogether && !pager_.measuring() && !fitsFrom(sub, x, pager_.y) &&
        pager_.y > pager_.freshTop() + kEpsilon && fitsFrom(sub, x, pager_.freshTop())) {
        if (!co_await newPage()) {
            co_return false;
        }
    }
    const bool placed = co_await placeBody(sub, x);
    co_return placed;
}

PageTask<bool> Placer::placeBody(const LaidSubReport& sub, double x) {
    if (sub.title) {
        if (!co_await placing(*sub.title, x)) {
            co_return false;
        }
    }
    // Without rows there are no columns to fill: the summary follows the title.
    if (!sub.rows.empty()) {
        bool placed = false;
        if (sub.fillOrder == SubReport::FillOrder::DownThenAcross) {
            placed = co_await placeDownThenAcross(sub, x);
        } else {
            placed = co_await placeAcrossThenDown(sub, x);
        }
        if (!placed) {
            co_return false;
        }
    }
    if (!sub.summary) {
        co_return true;
    }
    const bool placed = co_await placing(*sub.summary, x);
    co_return placed;
}

PageTask<bool> Placer::placeDownThenAcross(const LaidSubReport& sub, double x) {
    const double headerHeight = sub.columnHeader ? naturalHeight(*sub.columnHeader) : 0.0;
    // The header never ends a page alone: it needs room for the first row below it.
    if (!hasRoom(headerHeight + naturalHeight(sub.rows.front()))) {
        if (!co_await newPage()) {
            co_return false;
        }
    }
    // All columns on a page start at `columnTop`; `lowest` is the deepest end among them, and
    // `rowsTop` is where rows begin below the current column's header.
    std::size_t column = 0;
    double columnTop = pager_.y;
    double lowest = columnTop;
    double rowsTop = columnTop;
    auto startColumn = [&]() -> PageTask<bool> {
        pager_.y = columnTop;
        if (sub.columnHeader) {
            if (!co_await placing(*sub.columnHeader, x + sub.columnLefts[column])) {
                co_return false;
            }
        }
        rowsTop = pager_.y;
        co_return true;
    };
    auto endColumn = [&]() -> PageTask<bool> {
        if (sub.columnFooter) {
            if (!co_await placing(*sub.columnFooter, x + sub.columnLefts[column])) {
                co_return false;
            }
        }
        lowest = std::max(lowest, pager_.y);
        co_return true;
    };
    if (!co_await startColumn()) {
        co_return false;
    }
    for (const LaidBand& row : sub.rows) {
        // A full column ends only if it already holds something below its header, so an oversized
        // row does not leave empty columns behind.
        const bool full = pager_.y + naturalHeight(row) > pager_.bottom() + kEpsilon;
        if (full && pager_.y > rowsTop + kEpsilon) {
            if (!co_await endColumn()) {
                co_return false;
            }
            if (column + 1 < sub.columnLefts.size()) {
                ++column;
            } else {
                // The last column may be shorter than the others; the break closes the surrounding
                // boxes at `y`, which must lie below the deepest column.
                pager_.y = lowest;
                if (!co_await newPage()) {
                    co_return false;
                }
                column = 0;
                columnTop = pager_.y;
                lowest = columnTop;
            }
            if (!co_await startColumn()) {
                co_return false;
            }
        }
        if (!co_await placing(row, x + sub.columnLefts[column])) {
            co_return false;
        }
        lowest = std::max(lowest, pager_.y);
    }
    if (!co_await endColumn()) {
        co_return false;
    }
    pager_.y = lowest;
    co_return true;
}

PageTask<bool> Placer::placeAcrossThenDown(const LaidSubReport& sub, double x) {
    const std::size_t columns = sub.columnLefts.size();
    auto placeAcross = [&](const LaidBand& band) -> PageTask<bool> {
        if (!hasRoom(naturalHeight(band))) {
            if (!co_await newPage()) {
                co_return false;
            }
        }
        const double lineTop = pager_.y;
        double lineBottom = lineTop;
        for (std::size_t column = 0; column < columns; ++column) {
            pager_.y = lineTop;
            if (!co_await placing(band, x + sub.columnLefts[column])) {
                co_return false;
            }
            lineBottom = std::max(lineBottom, pager_.y);
        }
        pager_.y = lineBottom;
        co_return true;
    };
    // Unlike the column-wise order, the header is placed once, before the rows, and not repeated
    // after page breaks.
    if (sub.columnHeader) {
        if (!co_await placeAcross(*sub.columnHeader)) {
            co_return false;
        }
    }
    double lineTop = pager_.y;
    double lineBottom = lineTop;
    for (std::size_t i = 0; i < sub.rows.size(); ++i) {
        // `columnLefts` must not be empty, as its size is the divisor. With 3 columns, 7 rows form
        // lines of 3, 3 and 1, each line starting below the deepest row of the one before.
        const std::size_t column = i % columns;
        if (column == 0) {
            pager_.y = lineBottom;
            if (!hasRoom(naturalHeight(sub.rows[i]))) {
                if (!co_await newPage()) {
                    co_return false;
                }
            }
            lineTop = pager_.y;
            lineBottom = lineTop;
        }
        pager_.y = lineTop;
        if (!co_await placing(sub.rows[i], x + sub.columnLefts[column])) {
            co_return false;
        }
        lineBottom = std::max(lineBottom, pager_.y);
    }
    pager_.y = lineBottom;
    if (!sub.columnFooter) {
        co_return true;
    }
    const bool placed = co_await placeAcross(*sub.columnFooter);
    co_return placed;
}

}  // namespace r10::report
