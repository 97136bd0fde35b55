// Which chamber openings the demo slaughter fills, and with how many carcasses: most of them
// on one busiest day on the main line, a few small openings on the other days, lines and
// companies, and the openings the report must leave out (inactive chamber, other chamber type,
// inactive line, the company the demo user may not see).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plantdb/Value.h"

namespace plantdb::demo {

// The slaughter days: fixed dates, so that the data does not follow the machine's clock.
inline constexpr int kSlaughterDayCount = 4;
std::array<DateTime, kSlaughterDayCount> slaughterDays();
inline constexpr int kBusiestDayIndex = 2;

// The line that holds the busiest day's openings.
inline constexpr std::int64_t kMainLine = 101;

// Carcasses the small openings need, so that each still has a handful of animals.
inline constexpr int kMinimumCarcasses = 200;

struct PlannedOpening {
    std::int64_t line;
    std::int64_t chamber;  // ID_CAMARA
    int day;               // index into slaughterDays()
    int carcasses;
    bool mainBlock;  // one of the busiest day's openings on the main line
};

// Openings in the order they are slaughtered into: by day, then company, then line, then closing.
// carcasses >= kMinimumCarcasses.
std::vector<PlannedOpening> planSlaughter(int carcasses);

}  // namespace plantdb::demo
