/*
 * Prints a caption on one line, in the given box when the width is fixed and otherwise in one
 * fitted to the text.
 */
#include "platform/report/template/Label.h"

namespace r10::report {

void Label::layout(const LayoutContext& context, BandPrimitives& out) {
    if (!visible || caption.isEmpty()) {
        return;
    }
    const QRectF box = fixedWidth ? geometry : fittedBox(geometry, caption, style, context.metrics);
    placeLines({caption}, box, style, fixedWidth, context.metrics, out.fixed);
}

}  // namespace r10::report
