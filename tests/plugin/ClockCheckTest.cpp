// The report entry's clock comparison: 3 hours either way, bounds included, exactly at the bounds
// although day counts cannot hold whole seconds exactly.
#include <gtest/gtest.h>

#include "plugin/ClockCheck.h"
#include "tests/support/RowNames.h"

namespace r10::plugin {
namespace {

struct ClockCase {
    const char* label;
    double server;
    double local;
    bool agree;
};

void PrintTo(const ClockCase& row, std::ostream* out) {
    *out << row.label;
}

class ClockAgreement : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockAgreement, ComparesWithinThreeHours) {
    EXPECT_EQ(clocksAgree(GetParam().server, GetParam().local), GetParam().agree);
}

// 46371 is 15/12/2026; the fractions are times of day written as hours/24 + minutes/1440 + ...,
// computed in floating point as a database's day count is.
constexpr double day = 46371.0;
constexpr double hour = 1.0 / 24.0;
constexpr double second = 1.0 / 86400.0;
// 10:17:43, a time whose day count is not exact in binary.
constexpr double server = day + 10 * hour + 17 * (hour / 60) + 43 * second;

const ClockCase clockCases[] = {
    {"SameTime", server, server, true},
    {"LocalExactlyThreeHoursAhead", server, day + 13 * hour + 17 * (hour / 60) + 43 * second, true},
    {"LocalExactlyThreeHoursBehind", server, day + 7 * hour + 17 * (hour / 60) + 43 * second, true},
    {"LocalThreeHoursOneSecondAhead", server, day + 13 * hour + 17 * (hour / 60) + 44 * second, false},
    {"LocalThreeHoursOneSecondBehind", server, day + 7 * hour + 17 * (hour / 60) + 42 * second, false},
    {"LocalTwoHoursFiftyNineAhead", server, day + 13 * hour + 17 * (hour / 60) + 42 * second, true},
    // A day count that went through another calculation (a database's date conversion) may land a few
    // units in the last place off its second; it is still that second.
    {"AheadWithRoundingNoise", server, day + 13 * hour + 17 * (hour / 60) + 43 * second + 1e-10, true},
    {"BehindWithRoundingNoise", server, day + 7 * hour + 17 * (hour / 60) + 43 * second - 1e-10, true},
    // 0.125 of a day added to the server's count: the sum rounds, the bound still holds.
    {"ServerPlusOneEighth", server, server + 0.125, true},
    {"ServerMinusOneEighth", server, server - 0.125, true},
    {"AcrossMidnight", day + 22 * hour, day + 1 + 1 * hour, true},
    {"AcrossMidnightOneSecondBeyond", day + 22 * hour, day + 1 + 1 * hour + second, false},
    {"OneDayApart", server, server + 1, false},
    {"OneDayBehind", server, server - 1, false},
};

INSTANTIATE_TEST_SUITE_P(Bounds, ClockAgreement, testing::ValuesIn(clockCases), r10::test::RowName());

}  // namespace
}  // namespace r10::plugin
