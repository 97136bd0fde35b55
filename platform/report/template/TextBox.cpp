/*
 * Measures text with TextMetrics and turns it into text runs for a page's primitives. Callers
 * settle the box first, either the design box or the one fittedBox derives from the text's width,
 * then hand it to placeLines or placeShrunkLine, which append to the caller's vector. Both add the
 * font's ascent to a line's top, since a run is positioned by its baseline. Nothing is kept
 * between calls.
 */
#include "platform/report/template/TextBox.h"

#include <algorithm>
#include <cmath>

namespace r10::report {

// With a design box from 10 to 50 mm and a text 20 mm wide, the result runs from 30 to 50
// right-aligned, 20 to 40 centred and 10 to 30 left-aligned.
QRectF fittedBox(const QRectF& design, const QString& text, const TextStyle& style,
                 const TextMetrics& metrics) {
    const double width = metrics.widthMm(text, style.font);
    const double height = std::max(design.height(), metrics.lineHeightMm(style.font));
    switch (style.alignment) {
        case Alignment::Right:
            return {design.right() - width, design.top(), width, height};
        case Alignment::Center:
            return {design.center().x() - width / 2, design.top(), width, height};
        case Alignment::Left:
            break;
    }
    return {design.left(), design.top(), width, height};
}

namespace {

// A font needs a size above zero: a text too wide for its box even at this size stays at it.
constexpr double kSmallestPoints = 0.01;

double alignedLeft(const QRectF& box, double width, Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return box.right() - width;
        case Alignment::Center:
            return box.left() + (box.width() - width) / 2;
        case Alignment::Left:
            break;
    }
    return box.left();
}

}  // namespace

FontSpec shrunkToWidth(const QString& text, const FontSpec& font, double widthMm,
                       const TextMetrics& metrics) {
    const double width = metrics.widthMm(text, font);
    if (width <= widthMm) {
        return font;
    }
    FontSpec smaller = font;
    // A 10 pt text 70 mm wide in a 50 mm box gives 7.142..., floored to 7.14 pt; rounding up could
    // leave it wider than the box.
    smaller.pointSize =
        std::max(kSmallestPoints, std::floor(font.pointSize * widthMm / width * 100.0) / 100.0);
    return smaller;
}

void placeShrunkLine(const QString& text, const QRectF& box, const TextStyle& style,
                     const TextMetrics& metrics, std::vector<Primitive>& out) {
    const FontSpec font = shrunkToWidth(text, style.font, box.width(), metrics);
    // Measured in the shrunk font, or a right-aligned or centred line would start too far left.
    const double x = alignedLeft(box, metrics.widthMm(text, font), style.alignment);
    out.emplace_back(
        TextRun{QPointF(x, box.top() + metrics.ascentMm(style.font)), text, font, style.colour, box});
}

void placeLines(const QStringList& lines, const QRectF& box, const TextStyle& style, bool clip,
                const TextMetrics& metrics, std::vector<Primitive>& out) {
    const double lineHeight = metrics.lineHeightMm(style.font);
    const double ascent = metrics.ascentMm(style.font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * lineHeight;
        // A tolerance of a micrometre keeps a line that fills the box exactly.
        if (clip && i > 0 && top + lineHeight > box.bottom() + 0.001) {
            break;
        }
        const double x = alignedLeft(box, metrics.widthMm(lines[i], style.font), style.alignment);
        TextRun run{QPointF(x, top + ascent), lines[i], style.font, style.colour, std::nullopt};
        if (clip) {
            run.clip = box;
        }
        out.emplace_back(std::move(run));
    }
}

}  // namespace r10::report
