// A value the engine knows while printing: the date and time of generation in a display format, or the page
// number in descriptive form ("Página 3"). It grows to fit like a label unless of fixed width.
#pragma once

#include "platform/report/template/Component.h"
#include "platform/report/template/TextBox.h"

namespace r10::report {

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

}  // namespace r10::report
