// A fixed caption. It grows to fit its text unless of fixed width; a right-aligned label that grows keeps its
// right edge (the right edge of `geometry`), a centred one its centre.
#pragma once

#include "platform/report/template/Component.h"
#include "platform/report/template/TextBox.h"

namespace r10::report {

class Label : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    QString caption;
    TextStyle style;
    bool fixedWidth = false;
};

}  // namespace r10::report
