/*
 * Fits a picture into its box: 200 by 100 pixels in a 50 by 50 mm box become 50 by 25 mm.
 */
#include "platform/report/template/Image.h"

namespace r10::report {

void Image::layout(const LayoutContext&, BandPrimitives& out) {
    if (!visible || picture.isNull()) {
        return;
    }
    QSizeF size = QSizeF(picture.size()).scaled(geometry.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(geometry.center());
    out.fixed.emplace_back(Picture{target, picture});
}

}  // namespace r10::report
