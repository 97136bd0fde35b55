// How the plant judges a half carcass by its pH, as the demo data records it: the side's own
// result under the limits of its origin destination, and the destinations it qualifies for.
// pH values are whole hundredths (5.40 is 540) so that every comparison is exact.
#pragma once

#include <optional>
#include <string>

namespace plantdb::demo {

// A missing bound accepts everything on its side.
struct PhLimits {
    std::optional<int> minimum;
    std::optional<int> maximum;

    bool accepts(int ph) const { return (!minimum || ph >= *minimum) && (!maximum || ph <= *maximum); }
};

// What the pH judgement needs of a destination.
struct PhDestination {
    std::optional<char> traceability;  // 'A' is the strictest class; none: no traceability required
    PhLimits plain;
    PhLimits matured;  // limits after maturation in the chamber

    const PhLimits& limits(bool maturation) const { return maturation ? matured : plain; }
};

// pH from which a side out of its origin's limits counts as dark-cutting meat and is
// disqualified ("DS") rather than only rejected ("RE").
inline constexpr int kDisqualifyingPh = 620;

// Result of one classified side under its origin's limits: "EX", "RE" or "DS".
std::string sideResult(const PhDestination& origin, int ph, bool maturation);

// A side qualifies for a destination when its pH is within that destination's limits and its
// origin's traceability class is at least as strict as the destination demands.
bool qualifiesFor(const PhDestination& destination, const PhDestination& origin, int ph, bool maturation);

}  // namespace plantdb::demo
