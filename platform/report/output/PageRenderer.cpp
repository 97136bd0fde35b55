#include "platform/report/output/PageRenderer.h"

#include <QTransform>

#include "platform/report/layout/TextMetrics.h"

namespace r10::report {

namespace {

struct Painting {
    QPainter& painter;
    double dotsPerMm;

    QPointF at(QPointF mm) const { return mm * dotsPerMm; }
    QRectF at(const QRectF& mm) const { return {mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm}; }

    void operator()(const TextRun& run) const {
        painter.setFont(TextMetrics::measuringFont(run.font));
        painter.setPen(run.colour);
        if (run.clip) {
            // Outward to whole pixels: a raster device keeps only the pixels wholly inside a fractional
            // clip, and would drop the edge of a glyph that ends inside the box's last, partly covered pixel.
            painter.setClipRect(at(*run.clip).toAlignedRect());
        }
        // The text is drawn in the font it was measured in and scaled down to the device, so its glyphs
        // land where the measuring put them at any resolution.
        const QTransform device = painter.worldTransform();
        const double scale = TextMetrics::mmPerMeasuringPixel(run.font) * dotsPerMm;
        painter.translate(at(run.baseline));
        painter.scale(scale, scale);
        painter.drawText(QPointF(0, 0), run.text);
        painter.setWorldTransform(device);
        painter.setClipping(false);
    }

    void operator()(const Box& box) const {
        painter.setBrush(box.fill ? QBrush(*box.fill) : QBrush(Qt::NoBrush));
        if (box.outline) {
            painter.setPen(
                QPen(*box.outline, box.penWidth * dotsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.drawRect(at(box.rect));
    }

    void operator()(const Rule& rule) const {
        painter.setPen(QPen(rule.colour, rule.penWidth * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(at(rule.line.p1()), at(rule.line.p2())));
    }

    void operator()(const Picture& picture) const { painter.drawImage(at(picture.rect), picture.image); }
};

}  // namespace

void PageRenderer::paint(QPainter& painter, const Page& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const Painting painting{painter, dotsPerMm};
    for (const Primitive& item : page.items) {
        std::visit(painting, item);
    }
    painter.restore();
}

QPageLayout PageRenderer::pageLayout(const Page& page) {
    const QSizeF size = page.sizeMm;
    const bool landscape = size.width() > size.height();
    return QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace r10::report
