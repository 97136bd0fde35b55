// The sum of a numeric field over the rows of the subreport (or report) whose band holds it. The generator
// resets it when the subreport starts and adds each row after the row's detail band is laid out; null values
// add nothing.
#pragma once

#include "platform/report/template/Component.h"
#include "platform/report/template/Pipeline.h"
#include "platform/report/template/TextBox.h"

namespace r10::report {

class DBCalc : public Component {
public:
    using Component::Component;

    void layout(const LayoutContext& context, BandPrimitives& out) override;

    void reset() { sum_ = 0.0; }
    // Adds the current row's value of the field. Throws ReportError for a value that is not a number.
    void accumulate();

    Pipeline* pipeline = nullptr;  // not owned
    QString field;
    TextStyle style;
    QString displayFormat;
    // Prints in a smaller font when the sum is too wide for its box, instead of clipping it (a clipped sum
    // reads as another number).
    bool shrinkToFit = false;

private:
    double sum_ = 0.0;
};

}  // namespace r10::report
