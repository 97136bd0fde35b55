// A picture scaled to fit its box with its aspect ratio kept, centred both ways. No picture prints nothing.
#pragma once

#include <QImage>

#include "platform/report/template/Component.h"

namespace r10::report {

class Image : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    QImage picture;
};

}  // namespace r10::report
