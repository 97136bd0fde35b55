/*
 * Lays out the children in the order they were added; a hidden region skips them all, whatever
 * their own visibility.
 */
#include "platform/report/template/Region.h"

namespace r10::report {

void Region::layout(const LayoutContext& context, BandPrimitives& out) {
    if (!visible) {
        return;
    }
    for (const auto& child : children_) {
        child->layout(context, out);
    }
}

}  // namespace r10::report
