// A fixed caption. It grows to fit its text unless of fixed width; a right-aligned label that grows keeps its
// right edge (the right edge of `geometry`), a centred one its centre.
#pragma once

#include "Component.h"
#include "TextBox.h"

namespace report {

class Label : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    QString caption;
    TextStyle style;
    bool fixedWidth = false;
};

}  // namespace report
