// A value the engine knows while printing: the date and time of generation in a display format, or the page
// number in descriptive form ("Página 3"). It grows to fit like a label unless of fixed width.
#pragma once

#include "Component.h"
#include "TextBox.h"

namespace report {

class SystemVariable : public Component {
public:
    enum class Kind { DateTime, PageNumberDescriptive };

    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    Kind kind = Kind::DateTime;
    QString displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    TextStyle style;
    bool fixedWidth = false;
};

}  // namespace report
