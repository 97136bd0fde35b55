// A picture scaled to fit its box with its aspect ratio kept, centred both ways. No picture prints nothing.
#pragma once

#include <QImage>

#include "Component.h"

namespace report {

class Image : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    QImage picture;
};

}  // namespace report
