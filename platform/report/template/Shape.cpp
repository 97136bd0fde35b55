/*
 * Files a visible rectangle as one thin-outlined Box among the band's stretching or fixed
 * primitives.
 */
#include "platform/report/template/Shape.h"

namespace r10::report {

void Shape::layout(const LayoutContext&, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    Box box{geometry, fill, outline, kThinPenMm};
    (stretchWithBand ? out.stretching : out.fixed).emplace_back(box);
}

}  // namespace r10::report
