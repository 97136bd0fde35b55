#include "platform/report/output/PageRenderer.h"

#include <QPaintDevice>
#include <QTransform>
#include <optional>

#include "platform/report/layout/TextMetrics.h"

namespace r10::report {

namespace {

struct Painting {
    QPainter& painter;
    double dotsPerMm;
    bool raster;
    // On a raster device, the face the painter's font is in (the measuring size whatever the point size).
    mutable std::optional<FontSpec> face;

    QPointF at(QPointF mm) const { return mm * dotsPerMm; }
    QRectF at(const QRectF& mm) const { return {mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm}; }

    void operator()(const TextRun& run) const {
        painter.setPen(run.colour);
        if (run.clip) {
            // Outward to whole pixels: a raster device keeps only the pixels wholly inside a fractional
            // clip, and would drop the edge of a glyph that ends inside the box's last, partly covered pixel.
            painter.setClipRect(at(*run.clip).toAlignedRect());
        }
        if (raster) {
            drawScaled(run);
        } else {
            drawAtDeviceSize(run);
        }
        painter.setClipping(false);
    }

    // A raster device rounds a font's size to whole pixels, so the text is drawn in the font it was
    // measured in and scaled down to the device: its glyphs land where the measuring put them at any
    // resolution.
    void drawScaled(const TextRun& run) const {
        // Runs follow each other in few faces; a face is made once while it lasts.
        if (!face || face->family != run.font.family || face->bold != run.font.bold ||
            face->italic != run.font.italic) {
            face = run.font;
            painter.setFont(TextMetrics::measuringFont(run.font));
        }
        const QTransform device = painter.worldTransform();
        const double scale = TextMetrics::mmPerMeasuringPixel(run.font) * dotsPerMm;
        const QPointF baseline = at(run.baseline);
        painter.setWorldTransform(QTransform(scale, 0, 0, scale, baseline.x(), baseline.y()) * device);
        painter.drawText(QPointF(0, 0), run.text);
        painter.setWorldTransform(device);
    }

    // A vector device (a PDF, a printer) keeps a fractional size exactly, and writes a font at its own
    // size faster than a scaled one.
    void drawAtDeviceSize(const TextRun& run) const {
        QFont font = TextMetrics::measuringFont(run.font);
        // Points are converted with the device's resolution; scaling the size makes the text follow
        // `dotsPerMm`.
        const double devicePixels = run.font.pointSize / 72.0 * 25.4 * dotsPerMm;
        font.setPointSizeF(devicePixels * 72.0 / painter.device()->logicalDpiY());
        painter.setFont(font);
        painter.drawText(at(run.baseline), run.text);
    }

    void operator()(const Box& box) const {
        painter.setBrush(box.fill ? QBrush(*box.fill) : QBrush(Qt::NoBrush));
        if (box.outline) {
            painter.setPen(
                QPen(*box.outline, box.penWidth * dotsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        } else {
            // The pen of the previous item is still set, so a box without an outline must switch
            // it off.
            painter.setPen(Qt::NoPen);
        }
        painter.drawRect(at(box.rect));
    }

    void operator()(const Rule& rule) const {
        // Flat caps end the line exactly at its two points; square caps, as on boxes, would
        // lengthen it by half the pen width at each end.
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
    const int device = painter.device()->devType();
    const Painting painting{
        painter, dotsPerMm,
        device == QInternal::Image || device == QInternal::Pixmap || device == QInternal::Widget,
        std::nullopt};
    for (const Primitive& item : page.items) {
        std::visit(painting, item);
    }
    painter.restore();
}

QPageLayout PageRenderer::pageLayout(const Page& page) {
    const QSizeF size = page.sizeMm;
    const bool landscape = size.width() > size.height();
    // QPageSize takes the upright paper and the orientation turns it: a 297 x 210 page is passed
    // as 210 x 297 landscape. A square page counts as portrait.
    return QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace r10::report
