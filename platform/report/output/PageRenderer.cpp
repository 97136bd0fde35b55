/*
 * Draws a page's display list by visiting its items in order, so a later item covers an earlier
 * one. Positions and lengths are in millimetres and are multiplied by one scale, which is how the
 * same list serves any resolution or zoom. The painter's state is saved around the page, while
 * within it each kind of item sets the pen, brush or font it depends on.
 */
#include "platform/report/output/PageRenderer.h"

#include <QPaintDevice>

#include "platform/report/layout/TextMetrics.h"

namespace r10::report {

namespace {

struct Painting {
    QPainter& painter;
    double dotsPerMm;

    QPointF at(QPointF mm) const { return mm * dotsPerMm; }
    QRectF at(const QRectF& mm) const { return {mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm}; }

    void operator()(const TextRun& run) const {
        QFont font = TextMetrics::qtFont(run.font);
        // Points are converted with the device's resolution; scaling the size makes the text follow
        // `dotsPerMm`.
        const double devicePixels = run.font.pointSize / 72.0 * 25.4 * dotsPerMm;
        // QPainter turns points into pixels with the device's resolution, so that factor is
        // divided out. At 96 dpi and true scale 10 points stay 10; at double the scale they become
        // 20.
        font.setPointSizeF(devicePixels * 72.0 / painter.device()->logicalDpiY());
        painter.setFont(font);
        painter.setPen(run.colour);
        if (run.clip) {
            painter.setClipRect(at(*run.clip));
        }
        painter.drawText(at(run.baseline), run.text);
        // Without this the clip would also cut the items that follow.
        painter.setClipping(false);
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
    const Painting painting{painter, dotsPerMm};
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
