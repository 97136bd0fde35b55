/*
 * Turns a visible line into one Rule along the top or left edge of its box, filed with the band's
 * stretching or its fixed primitives.
 */
#include "platform/report/template/Line.h"

namespace r10::report {

void Line::layout(const LayoutContext&, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    const QLineF line = orientation == Orientation::Horizontal
                            ? QLineF(geometry.topLeft(), geometry.topRight())
                            : QLineF(geometry.topLeft(), geometry.bottomLeft());
    // Points become millimetres: the default 0.75 pt gives about 0.265 mm.
    Rule rule{line, colour, weightPt * 25.4 / 72.0};
    (stretchWithBand ? out.stretching : out.fixed).emplace_back(rule);
}

}  // namespace r10::report
