#include "platform/report/layout/TextMetrics.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <string_view>

namespace r10::report {

namespace {

// Past this many texts a face forgets its widths, so a long report of unique texts does not hold them all.
constexpr qsizetype kMaxRememberedWidths = 20000;

}  // namespace

QFont TextMetrics::measuringFont(const FontSpec& font) {
    // A copy of the name's characters: Qt's font cache keeps family names for the life of the process, and a
    // template built from literals inside a plug-in would leave it names whose text is unloaded with the
    // plug-in.
    QFont qfont(QString(font.family.constData(), font.family.size()));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    qfont.setPixelSize(kMeasuringPixels);
    return qfont;
}

TextMetrics::Face::Face(const QFont& measuring)
    : font(measuring), metrics(measuring), ascent(metrics.ascent()), height(metrics.height()) {
    const std::u16string_view plain(kPlainCharacters);
    for (const char16_t c : plain) {
        plainAdvances[c] = metrics.horizontalAdvance(QString(QChar(c)));
    }
    // Advances are whole 64ths of a pixel, so their sums are exact and compare equal to a shaped width.
    plainTextsAddUp = std::ranges::all_of(plain, [&](char16_t first) {
        return std::ranges::all_of(plain, [&](char16_t second) {
            const QChar pair[] = {QChar(first), QChar(second)};
            return metrics.horizontalAdvance(QString(pair, 2)) ==
                   plainAdvances[first] + plainAdvances[second];
        });
    });
    if (!plainTextsAddUp) {
        plainAdvances.fill(0.0);
    }
}

TextMetrics::Face& TextMetrics::face(const FontSpec& font) const {
    if (lastFace_ != nullptr && std::get<0>(lastKey_) == font.family && std::get<1>(lastKey_) == font.bold &&
        std::get<2>(lastKey_) == font.italic) {
        return *lastFace_;
    }
    lastKey_ = FaceKey(font.family, font.bold, font.italic);
    auto found = faces_.find(lastKey_);
    if (found == faces_.end()) {
        const QFont qfont = measuringFont(font);
        found = faces_.emplace(lastKey_, std::make_unique<Face>(qfont)).first;
    }
    lastFace_ = found->second.get();
    return *lastFace_;
}

double TextMetrics::widthPixels(const QString& text, Face& measured) const {
    if (measured.plainTextsAddUp) {
        double sum = 0.0;
        bool plain = true;
        for (const QChar c : text) {
            const double advance = c.unicode() < kPlainRange ? measured.plainAdvances[c.unicode()] : 0.0;
            if (advance == 0.0) {
                plain = false;
                break;
            }
            sum += advance;
        }
        if (plain) {
            return sum;
        }
    }
    auto found = measured.widths.constFind(text);
    if (found != measured.widths.constEnd()) {
        return *found;
    }
    if (measured.widths.size() >= kMaxRememberedWidths) {
        measured.widths.clear();
    }
    return *measured.widths.insert(text, measured.metrics.horizontalAdvance(text));
}

double TextMetrics::widthMm(const QString& text, const FontSpec& font) const {
    return widthPixels(text, face(font)) * mmPerMeasuringPixel(font);
}

double TextMetrics::ascentMm(const FontSpec& font) const {
    return face(font).ascent * mmPerMeasuringPixel(font);
}

double TextMetrics::lineHeightMm(const FontSpec& font) const {
    return face(font).height * mmPerMeasuringPixel(font);
}

QStringList TextMetrics::wrap(const QString& text, const FontSpec& font, double widthMm) const {
    Face& measured = face(font);
    const double widthPixelsAvailable = widthMm / mmPerMeasuringPixel(font);
    // Most values fit on one line; only the others need a text layout.
    if (!text.contains(QLatin1Char('\n')) && widthPixels(text, measured) <= widthPixelsAvailable) {
        return {text};
    }
    QString paragraph = text;
    paragraph.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    paragraph.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(paragraph, measured.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPixelsAvailable);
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

}  // namespace r10::report
