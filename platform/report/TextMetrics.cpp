/*
 * Measures and wraps text in millimetres. Fonts are measured at one fixed pixel size and the
 * results multiplied by scale(font), so the cached metrics serve every size of a typeface.
 */
#include "TextMetrics.h"

#include <QTextLayout>
#include <QTextOption>

namespace report {

namespace {

QString cacheKey(const FontSpec& font) {
    // The size is left out on purpose, as the metrics do not depend on it. A bold, upright font
    // gives "family|1|0".
    return QStringLiteral("%1|%2|%3").arg(font.family).arg(font.bold).arg(font.italic);
}

}  // namespace

QFont TextMetrics::qtFont(const FontSpec& font) {
    QFont qfont(font.family);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    // Hinting would fit glyphs to the pixel grid at the measuring size, and widths would then not
    // scale evenly. The caller still has to set the pixel size.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return qfont;
}

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font) const {
    const QString key = cacheKey(font);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        QFont qfont = qtFont(font);
        qfont.setPixelSize(kMeasuringPixels);
        found = cache_.insert(key, QFontMetricsF(qfont));
    }
    // Refers to the cache entry itself; the callers here use it at once and do not keep it.
    return *found;
}

double TextMetrics::widthMm(const QString& text, const FontSpec& font) const {
    return metrics(font).horizontalAdvance(text) * scale(font);
}

double TextMetrics::ascentMm(const FontSpec& font) const {
    return metrics(font).ascent() * scale(font);
}

double TextMetrics::lineHeightMm(const FontSpec& font) const {
    return metrics(font).height() * scale(font);
}

QStringList TextMetrics::wrap(const QString& text, const FontSpec& font, double widthMm) const {
    QString paragraph = text;
    // Must run before the single "\n" is replaced, or a "\r" would stay in the text.
    paragraph.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QFont qfont = qtFont(font);
    qfont.setPixelSize(kMeasuringPixels);
    QTextLayout layout(paragraph, qfont);
    QTextOption option;
    // Breaks between words, and inside a word only when it is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const double widthPixels = widthMm / scale(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the line's start and
        // length are read.
        line.setLineWidth(widthPixels);
        QString piece = paragraph.mid(line.textStart(), line.textLength());
        // The separator goes first, as it would hide spaces in front of it from the trimming
        // below.
        piece.remove(QChar::LineSeparator);
        // A line ends at the space that broke it; the space itself belongs to no line.
        while (piece.endsWith(QLatin1Char(' '))) {
            piece.chop(1);
        }
        lines.append(piece);
    }
    layout.endLayout();
    return lines;
}

}  // namespace report
