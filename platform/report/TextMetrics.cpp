#include "TextMetrics.h"

#include <QTextLayout>
#include <QTextOption>

namespace report {

namespace {

QString cacheKey(const FontSpec& font) {
    return QStringLiteral("%1|%2|%3|%4").arg(font.family).arg(font.pointSize).arg(font.bold).arg(font.italic);
}

}  // namespace

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

QFont TextMetrics::qtFont(const FontSpec& font) {
    QFont qfont(font.family);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return qfont;
}

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font) const {
    const QString key = cacheKey(font);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        QFont qfont = qtFont(font);
        qfont.setPointSizeF(font.pointSize);
        found = cache_.insert(key, QFontMetricsF(qfont, &device_));
    }
    return *found;
}

double TextMetrics::widthMm(const QString& text, const FontSpec& font) const {
    return toMm(metrics(font).horizontalAdvance(text));
}

double TextMetrics::ascentMm(const FontSpec& font) const {
    return toMm(metrics(font).ascent());
}

double TextMetrics::lineHeightMm(const FontSpec& font) const {
    return toMm(metrics(font).height());
}

QStringList TextMetrics::wrap(const QString& text, const FontSpec& font, double widthMm) const {
    QString paragraph = text;
    paragraph.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QFont qfont = qtFont(font);
    qfont.setPointSizeF(font.pointSize);
    QTextLayout layout(paragraph, qfont, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const double widthDots = widthMm * kDotsPerInch / 25.4;
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthDots);
        QString piece = paragraph.mid(line.textStart(), line.textLength());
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
