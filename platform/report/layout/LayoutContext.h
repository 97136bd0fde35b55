// What a component needs while it is laid out: measuring, value formats, and the page and time it prints on.
#pragma once

#include <QDateTime>
#include <vector>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/layout/TextMetrics.h"
#include "platform/report/layout/ValueFormatter.h"

namespace r10::report {

struct LayoutContext {
    const TextMetrics& metrics;
    const ValueFormatter& formatter;
    int pageNumber = 1;
    QDateTime now;
};

// The primitives of one band occurrence, relative to the band's top-left corner. Stretching primitives grow
// downwards by as much as the band grows beyond its design height.
struct BandPrimitives {
    std::vector<Primitive> fixed;
    std::vector<Primitive> stretching;
};

}  // namespace r10::report
