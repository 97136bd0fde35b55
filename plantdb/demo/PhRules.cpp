#include "plantdb/demo/PhRules.h"

namespace plantdb::demo {

std::string sideResult(const PhDestination& origin, int ph, bool maturation) {
    if (origin.limits(maturation).accepts(ph)) {
        return "EX";
    }
    return ph >= kDisqualifyingPh ? "DS" : "RE";
}

bool qualifiesFor(const PhDestination& destination, const PhDestination& origin, int ph, bool maturation) {
    if (!destination.limits(maturation).accepts(ph)) {
        return false;
    }
    if (!destination.traceability) {
        return true;
    }
    // Classes are letters, 'A' the strictest, so an earlier letter satisfies a later one.
    return origin.traceability && *origin.traceability <= *destination.traceability;
}

}  // namespace plantdb::demo
