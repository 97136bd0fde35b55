// A straight line along the top edge of its box (horizontal) or its left edge (vertical). A vertical line
// that stretches with its band is a rule across the band's full height, however far the band grows.
#pragma once

#include "platform/report/template/Component.h"

namespace r10::report {

class Line : public Component {
public:
    enum class Orientation { Horizontal, Vertical };

    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    Orientation orientation = Orientation::Horizontal;
    double weightPt = 0.75;
    QColor colour = Qt::black;
    bool stretchWithBand = false;
};

}  // namespace r10::report
