// What a component needs while it is laid out: measuring, value formats, and the page and time it prints on.
#pragma once

#include <QDateTime>
#include <vector>

#include "DisplayList.h"
#include "TextMetrics.h"
#include "ValueFormatter.h"

namespace report {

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

}  // namespace report
