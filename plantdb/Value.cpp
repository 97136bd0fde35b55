/*
 * Converts between calendar parts and the fractional day count, in both directions relative to
 * kEpoch.
 */
#include "plantdb/Value.h"

#include <chrono>
#include <cmath>

namespace plantdb {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 of the day count.
constexpr sys_days kEpoch = sys_days{std::chrono::year{1899} / 12 / 30};

}  // namespace

// 31/12/1899 06:00 is one whole day plus 21600 / 86400, so 1.25.
DateTime DateTime::fromParts(const Parts& p) {
    const sys_days date{std::chrono::year{p.year} / p.month / p.day};
    const auto wholeDays = static_cast<double>((date - kEpoch).count());
    const int seconds = p.hour * 3600 + p.minute * 60 + p.second;
    return DateTime{wholeDays + seconds / 86400.0};
}

DateTime::Parts DateTime::parts() const {
    // Rounding the total before splitting it lets 23:59:59.7 carry into the next day instead of
    // giving second 60.
    const auto totalSeconds = static_cast<long long>(std::llround(days * 86400.0));
    long long dayNumber = totalSeconds / 86400;
    long long secondOfDay = totalSeconds % 86400;
    // Division truncates toward zero: -0.25 days is -21600 seconds, which becomes second 64800 of
    // day -1, 29/12/1899 18:00.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --dayNumber;
    }
    const year_month_day ymd{kEpoch + std::chrono::days{dayNumber}};
    Parts p;
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(secondOfDay / 3600);
    p.minute = static_cast<int>(secondOfDay / 60 % 60);
    p.second = static_cast<int>(secondOfDay % 60);
    return p;
}

}  // namespace plantdb
