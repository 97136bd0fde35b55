/*
 * Prints a shape as one box, which stretches with its band or stays fixed.
 */
#include "Shape.h"

namespace report {

void Shape::layout(const LayoutContext&, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    Box box{geometry, fill, outline, kThinPenMm};
    (stretchWithBand ? out.stretching : out.fixed).emplace_back(box);
}

}  // namespace report
