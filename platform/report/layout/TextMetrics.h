// Measures text and breaks it into lines, in millimetres, the same way for every output device.
//
// Fonts are measured on a 1200 dpi image instead of the screen: the screen's resolution differs between
// workstations (and is absent under the offscreen platform), and at low resolutions hinting rounds every
// glyph advance to whole pixels, so a line that fits on one device would wrap on another. At 1200 dpi with
// hinting off the advances are the font's own design widths to within a thousandth of a millimetre, which is
// what a PDF or a printer shows; the renderers then only place the lines measured here.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <tuple>

#include "platform/report/template/Style.h"

namespace r10::report {

class TextMetrics {
public:
    double widthMm(const QString& text, const FontSpec& font) const;
    double ascentMm(const FontSpec& font) const;
    // Distance from one line's top to the next line's top.
    double lineHeightMm(const FontSpec& font) const;
    // Breaks `text` at word boundaries (and at its own line breaks) into lines no wider than `widthMm`; a
    // single word wider than that is broken inside the word.
    QStringList wrap(const QString& text, const FontSpec& font, double widthMm) const;

    // The QFont that `font` is measured with, at a fixed size in pixels, and the millimetres one of its
    // pixels stands for at the point size of `font`. A renderer paints with this font scaled to its device
    // (millimetres per pixel times device dots per millimetre), so every device puts each glyph where the
    // measuring did. A font sized for the device instead gets a whole number of pixels (Qt rounds raster
    // sizes) and comes out wider or narrower than measured: a right-aligned text loses its last glyph.
    static QFont measuringFont(const FontSpec& font);
    static double mmPerMeasuringPixel(const FontSpec& font) {
        return font.pointSize / 72.0 * 25.4 / kMeasuringPixels;
    }

private:
    static constexpr int kMeasuringPixels = 2048;

    // The characters numbers, dates and times print with. In a face that lays none of their pairs out
    // closer or wider than their own advances (no kerning, ligature or contextual form among them), a text
    // made of them is as wide as their advances added up, and measuring it needs no shaping.
    static constexpr char16_t kPlainCharacters[] = u"0123456789 ,.-:/";
    static constexpr std::size_t kPlainRange = 128;

    // A typeface measured at kMeasuringPixels to the em: its ascent and line height, the advances of the
    // plain characters, and the widths of the other texts measured so far: reports print the same few values
    // (lots, sides, statuses) thousands of times, and shaping is the costly part.
    struct Face {
        explicit Face(const QFont& measuring);

        QFont font;
        QFontMetricsF metrics;
        double ascent = 0.0;
        double height = 0.0;
        // A plain character's advance by its code, 0 for the other characters; all 0 when the face lays
        // some pair of plain characters out otherwise than by their advances.
        std::array<double, kPlainRange> plainAdvances{};
        bool plainTextsAddUp = false;
        QHash<QString, double> widths;
    };
    using FaceKey = std::tuple<QString, bool, bool>;

    // The point size of `font` plays no part in the face.
    Face& face(const FontSpec& font) const;
    double widthPixels(const QString& text, Face& face) const;

    mutable std::map<FaceKey, std::unique_ptr<Face>> faces_;
    mutable Face* lastFace_ = nullptr;
    mutable FaceKey lastKey_;
};

}  // namespace r10::report
