// A rectangle: white fill and a thin black outline unless set otherwise; no fill and no outline are allowed
// (a clear box). It can stretch downwards with its band.
#pragma once

#include <optional>

#include "platform/report/template/Component.h"

namespace r10::report {

class Shape : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    std::optional<QColor> fill = QColor(Qt::white);
    std::optional<QColor> outline = QColor(Qt::black);
    bool stretchWithBand = false;
};

}  // namespace r10::report
