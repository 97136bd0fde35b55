// A field of the current row of a pipeline. It keeps its box and clips what does not fit; with word wrap the
// text breaks into lines inside the box and the lines that do not fit are not printed. One that auto-sizes
// grows (or shrinks) to its text as a label does instead: a right-aligned one keeps its right edge. One that
// shrinks to fit keeps its box and prints one line in a smaller font when the line is too wide for it: a
// number cut by its box reads as another number.
#pragma once

#include <functional>

#include "platform/report/template/Component.h"
#include "platform/report/template/Pipeline.h"
#include "platform/report/template/TextBox.h"

namespace r10::report {

class DBText : public Component {
public:
    using Component::Component;

    // Fires `onPrint`, then prints the field's value as it is at that moment.
    void layout(const LayoutContext& context, BandPrimitives& out) override;

    Pipeline* pipeline = nullptr;  // not owned
    QString field;
    TextStyle style;
    QString displayFormat;       // empty: the value's default text form
    bool blankWhenZero = false;  // a numeric zero prints nothing; the text "0" still prints
    bool wordWrap = false;
    bool autoSize = false;  // one line fitted to the text; word wrap does not apply
    // One line whose font shrinks until it fits the box; word wrap does not apply, auto-size comes first.
    bool shrinkToFit = false;
    std::function<void()> onPrint;
};

}  // namespace r10::report
