// Deterministic demo data for an empty plant database: three companies with their lines,
// chambers, destinations and registers, and a few slaughter days of lots, animals, chamber
// openings and pH readings of both sides of every carcass, made so that every case the pH record
// report distinguishes appears. The same seed and size always give the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plantdb/Value.h"
#include "plantdb/demo/SlaughterPlan.h"

struct sqlite3;

namespace plantdb::demo {

// Readings are half-carcass pH readings, two per carcass.
inline constexpr int kMinimumReadings = 2 * kMinimumCarcasses;
inline constexpr int kSmallReadings = 600;
// Enough for at least 10,000 readings in at least 20 openings on the busiest day's main line.
inline constexpr int kLargeReadings = 18000;

struct DemoOptions {
    std::uint64_t seed = 1;
    int readings = kSmallReadings;  // even, at least kMinimumReadings
    std::string user = "R10";       // database user given the companies' rights (stored upper-case, as USER
                                    // returns it)
};

// The readings of a named size: "small", "large" or a whole number written out; nothing for any
// other text. Whether a number is a usable count is for loadDemoData to say.
std::optional<int> readingsForSize(std::string_view size);

// Throws std::invalid_argument for options that cannot make a database: too few readings or an odd number
// of them, a user name that is empty or longer than 30 characters. loadDemoData checks them too.
void checkDemoOptions(const DemoOptions& options);

// The slaughter date with by far the most chamber openings, all of them on line kMainLine.
DateTime busiestSlaughterDay();

// Fills an empty plant schema in one transaction: on any failure nothing is written. Throws
// std::invalid_argument for bad options or a database that already holds plant data, and
// std::runtime_error when SQLite refuses a row. The caller keeps the connection.
void loadDemoData(sqlite3* db, const DemoOptions& options);

}  // namespace plantdb::demo
