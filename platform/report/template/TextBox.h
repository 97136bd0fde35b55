// Placing lines of text in a component's box: alignment, the box a label grows to, clipping.
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/layout/TextMetrics.h"
#include "platform/report/template/Style.h"

namespace r10::report {

struct TextStyle {
    FontSpec font;
    QColor colour = Qt::black;
    Alignment alignment = Alignment::Left;
};

// The box of a text that grows (or shrinks) to its width: a right-aligned one keeps the right edge of
// `design`, a centred one its centre, a left-aligned one its left edge. The height is at least one line.
QRectF fittedBox(const QRectF& design, const QString& text, const TextStyle& style,
                 const TextMetrics& metrics);

// `font` at the largest size, in hundredths of a point, at which one line of `text` is at most `widthMm`
// wide (never below a hundredth of a point); `font` itself when the text fits already. Widths grow in
// proportion to the size, so the size is found by one division and rounded down.
FontSpec shrunkToWidth(const QString& text, const FontSpec& font, double widthMm, const TextMetrics& metrics);

// Appends `text` as one line in `box`, aligned, in the style's font or, when that is too wide for the box,
// in the smaller size that fits (shrunkToWidth). A smaller line keeps the baseline of the style's font, the
// line its neighbours print on, and is clipped to the box like any fixed text.
void placeShrunkLine(const QString& text, const QRectF& box, const TextStyle& style,
                     const TextMetrics& metrics, std::vector<Primitive>& out);

// Appends one text run per line, each aligned in `box`, from the box's top down. With `clip`, only lines
// whose full height fits in the box are kept (the first line always) and every run is clipped to the box.
void placeLines(const QStringList& lines, const QRectF& box, const TextStyle& style, bool clip,
                const TextMetrics& metrics, std::vector<Primitive>& out);

}  // namespace r10::report
