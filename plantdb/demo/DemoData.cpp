/*
 * Fills an empty plant database with demo rows. loadDemoData first refuses bad options and a
 * database that already has companies, then opens the transaction, writes the fixed registers and
 * after them the planned slaughter, which alone receives the seeded random source. Both checks run
 * before BEGIN, so a refused call has started nothing. readingsForSize only turns a size text into
 * a number; the range and parity checks come later.
 */
#include "plantdb/demo/DemoData.h"

#include <sqlite3.h>

#include <charconv>
#include <stdexcept>

#include "plantdb/demo/DemoRandom.h"
#include "plantdb/demo/ReferenceData.h"
#include "plantdb/demo/RowInserter.h"
#include "plantdb/demo/Slaughter.h"

namespace plantdb::demo {
namespace {

constexpr std::size_t kMaximumUserLength = 30;  // QUIRA.USUARIO_EMPRESA.USUARIO

void checkReadings(int readings) {
    if (readings < kMinimumReadings) {
        throw std::invalid_argument("demo data: " + std::to_string(readings) +
                                    " readings are too few; at least " + std::to_string(kMinimumReadings) +
                                    " keep every case of the report visible");
    }
    if (readings % 2 != 0) {
        throw std::invalid_argument("demo data: " + std::to_string(readings) +
                                    " readings: the number must be even, every carcass has two sides");
    }
}

void checkEmpty(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT COUNT(*) FROM \"QUIRA_FIS.EMPRESA\"";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // Copied before the finalize, because a later SQLite call on the connection may replace
        // the error text.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        throw std::invalid_argument("demo data: the database holds no plant schema: " + message);
    }
    const bool counted = sqlite3_step(statement) == SQLITE_ROW;
    const sqlite3_int64 companies = counted ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (!counted) {
        throw std::runtime_error(std::string("demo data: cannot read the companies: ") + sqlite3_errmsg(db));
    }
    if (companies > 0) {
        throw std::invalid_argument("demo data: the database already holds plant data");
    }
}

}  // namespace

std::optional<int> readingsForSize(std::string_view size) {
    if (size == "small") {
        return kSmallReadings;
    }
    if (size == "large") {
        return kLargeReadings;
    }
    int readings = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), readings);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "600x", which would otherwise pass as 600. "-4" is a whole number and is returned;
    // checkReadings refuses it later.
    if (size.empty() || error != std::errc{} || end != size.data() + size.size()) {
        return std::nullopt;
    }
    return readings;
}

DateTime busiestSlaughterDay() {
    return slaughterDays()[kBusiestDayIndex];
}

void checkDemoOptions(const DemoOptions& options) {
    checkReadings(options.readings);
    if (options.user.empty() || options.user.size() > kMaximumUserLength) {
        throw std::invalid_argument("demo data: the user name must have 1 to 30 characters");
    }
}

void loadDemoData(sqlite3* db, const DemoOptions& options) {
    if (db == nullptr) {
        throw std::invalid_argument("demo data: no database connection");
    }
    checkDemoOptions(options);
    checkEmpty(db);

    DemoRandom random(options.seed);
    LoadTransaction transaction(db);
    writeReferenceData(db, options.user);
    // Two readings make one carcass: 600 readings plan 300 carcasses. checkDemoOptions has already
    // refused odd numbers, so the division drops nothing.
    writeSlaughter(db, planSlaughter(options.readings / 2), random);
    transaction.commit();
}

}  // namespace plantdb::demo
