// Plain value types shared by the template and the display list: fonts, alignment, outline widths.
#pragma once

#include <QColor>
#include <QString>

namespace r10::report {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Alignment { Left, Right, Center };

// 0.75 pt, the weight of the template's lines and box outlines.
inline constexpr double kThinPenMm = 0.75 * 25.4 / 72.0;

}  // namespace r10::report
