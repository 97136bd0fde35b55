/*
 * Computes where text goes in millimetres from the font's measured width, line height and ascent.
 * fittedBox sizes a box to a single text, and placeLines turns lines into positioned runs inside a
 * given box, which may be a fitted one.
 */
#include "platform/report/template/TextBox.h"

#include <algorithm>

namespace r10::report {

QRectF fittedBox(const QRectF& design, const QString& text, const TextStyle& style,
                 const TextMetrics& metrics) {
    const double width = metrics.widthMm(text, style.font);
    const double height = std::max(design.height(), metrics.lineHeightMm(style.font));
    switch (style.alignment) {
        case Alignment::Right:
            // With a right edge at 50 and a text 12 wide, the box starts at 38 and still ends at
            // 50.
            return {design.right() - width, design.top(), width, height};
        case Alignment::Center:
            return {design.center().x() - width / 2, design.top(), width, height};
        case Alignment::Left:
            break;
    }
    return {design.left(), design.top(), width, height};
}

void placeLines(const QStringList& lines, const QRectF& box, const TextStyle& style, bool clip,
                const TextMetrics& metrics, std::vector<Primitive>& out) {
    const double lineHeight = metrics.lineHeightMm(style.font);
    const double ascent = metrics.ascentMm(style.font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * lineHeight;
        // A tolerance of a micrometre keeps a line that fills the box exactly.
        if (clip && i > 0 && top + lineHeight > box.bottom() + 0.001) {
            // In a box 10 high with lines of 4, the third line would end at 12, so two are kept.
            break;
        }
        const double width = metrics.widthMm(lines[i], style.font);
        double x = box.left();
        if (style.alignment == Alignment::Right) {
            x = box.right() - width;
        } else if (style.alignment == Alignment::Center) {
            // A line wider than the box gives a negative offset and overhangs both sides equally.
            x = box.left() + (box.width() - width) / 2;
        }
        // The run is positioned by its baseline, hence the ascent added to the line's top.
        TextRun run{QPointF(x, top + ascent), lines[i], style.font, style.colour, std::nullopt};
        if (clip) {
            // Cuts lines that are too wide, and a first line taller than the box, which is kept
            // regardless.
            run.clip = box;
        }
        out.emplace_back(std::move(run));
    }
}

}  // namespace r10::report
