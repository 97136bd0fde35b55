#include "plantdb/demo/SlaughterPlan.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "plantdb/demo/ReferenceData.h"

namespace plantdb::demo {
namespace {

struct SmallOpening {
    std::int64_t line;
    std::int64_t chamber;
    int day;
};

// Chambers 1-24 serve the main line on the busiest day; 25-27 the second line; 31 is the
// closed-down chamber and 32 the storage chamber, whose openings the report must not show.
constexpr std::array kSmallOpenings{
    SmallOpening{101, 3, 0},  SmallOpening{101, 4, 0},  SmallOpening{101, 5, 0},  SmallOpening{104, 9, 0},
    SmallOpening{101, 1, 1},  SmallOpening{101, 2, 1},  SmallOpening{101, 6, 1},  SmallOpening{102, 27, 1},
    SmallOpening{202, 46, 1}, SmallOpening{101, 31, 2}, SmallOpening{101, 32, 2}, SmallOpening{102, 25, 2},
    SmallOpening{102, 26, 2}, SmallOpening{201, 41, 2}, SmallOpening{201, 42, 2}, SmallOpening{201, 43, 2},
    SmallOpening{301, 51, 2}, SmallOpening{301, 52, 2}, SmallOpening{101, 7, 3},  SmallOpening{101, 8, 3},
    SmallOpening{101, 1, 3},  SmallOpening{201, 44, 3}, SmallOpening{201, 45, 3},
};

constexpr int kMainChambers = 24;
constexpr int kMinimumMainOpenings = 8;
// A cooling chamber takes some 250 carcasses; the main line opens as many as its day needs.
constexpr int kCarcassesPerChamber = 250;

}  // namespace

std::array<DateTime, kSlaughterDayCount> slaughterDays() {
    return {DateTime::fromParts(2026, 12, 1), DateTime::fromParts(2026, 12, 2),
            DateTime::fromParts(2026, 12, 3), DateTime::fromParts(2026, 12, 4)};
}

std::vector<PlannedOpening> planSlaughter(int carcasses) {
    if (carcasses < kMinimumCarcasses) {
        throw std::invalid_argument("demo data: " + std::to_string(carcasses) +
                                    " carcasses are too few (at least " + std::to_string(kMinimumCarcasses) +
                                    ")");
    }
    const int smallCount = static_cast<int>(kSmallOpenings.size());
    // A third of the carcasses goes to the small openings; the rest is the busiest day's main line.
    const int perSmall = std::max(4, carcasses / (3 * smallCount));
    const int mainCarcasses = carcasses - perSmall * smallCount;
    const int mainCount =
        std::max(kMinimumMainOpenings, (mainCarcasses + kCarcassesPerChamber - 1) / kCarcassesPerChamber);

    std::vector<PlannedOpening> plan;
    for (const SmallOpening& s : kSmallOpenings) {
        plan.push_back({s.line, s.chamber, s.day, perSmall, false});
    }
    for (int j = 0; j < mainCount; ++j) {
        // The last opening of the day goes back into the first chamber: one chamber opened twice on
        // one date and line.
        const std::int64_t chamber = j == mainCount - 1 ? 1 : 1 + j % kMainChambers;
        const int share = mainCarcasses / mainCount + (j < mainCarcasses % mainCount ? 1 : 0);
        plan.push_back({kMainLine, chamber, kBusiestDayIndex, share, true});
    }
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedOpening& a, const PlannedOpening& b) {
        const std::int64_t companyA = demoLine(a.line).company;
        const std::int64_t companyB = demoLine(b.line).company;
        if (a.day != b.day) {
            return a.day < b.day;
        }
        if (companyA != companyB) {
            return companyA < companyB;
        }
        return a.line < b.line;
    });
    return plan;
}

}  // namespace plantdb::demo
