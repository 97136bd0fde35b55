// Values that cross the embedded database's C++ API: bound parameters and fetched fields.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace plantdb {

// A date-time as the plant system counts it: days since 30/12/1899 with the time of day as the
// fraction. The database stores DATE values this way, so date arithmetic (date + 1) is plain
// arithmetic, as in Oracle.
struct DateTime {
    double days = 0;

    struct Parts {
        int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
        bool operator==(const Parts&) const = default;
    };

    // Whole seconds; the fraction of a second is dropped, as an Oracle DATE drops it.
    static DateTime fromParts(const Parts& parts);
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return fromParts(Parts{year, month, day, hour, minute, second});
    }
    // Rounded to the nearest second.
    Parts parts() const;

    auto operator<=>(const DateTime&) const = default;
};

// Oracle's NUMBER holds magnitudes below 10^126; a result beyond is a numeric overflow (ORA-01426).
inline constexpr double kNumberLimit = 1e126;

using Blob = std::vector<std::uint8_t>;

struct Null {
    bool operator==(const Null&) const = default;
};

// Null, whole number, floating point, text (UTF-8), date-time, binary.
using Value = std::variant<Null, std::int64_t, double, std::string, DateTime, Blob>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<Null>(v);
}

// Declared kind of a result column, as the data-access layer's type map needs it.
enum class ColumnKind {
    Integer,   // NUMBER(p) / NUMBER(p,0): precision says how many digits
    Decimal,   // NUMBER(p,s) with s > 0, or NUMBER without precision (precision 0)
    Text,      // VARCHAR2(size) / CHAR(size)
    DateTime,  // DATE
    Binary,    // BLOB
};

struct ColumnType {
    ColumnKind kind = ColumnKind::Decimal;
    int precision = 0;  // numbers: digits, 0 when not declared
    int scale = 0;      // numbers: digits after the point
    int size = 0;       // text: characters, 0 when not known
    bool operator==(const ColumnType&) const = default;

    static ColumnType number(int precision = 0, int scale = 0) {
        return {scale == 0 && precision > 0 ? ColumnKind::Integer : ColumnKind::Decimal, precision, scale, 0};
    }
    static ColumnType varchar2(int size) { return {ColumnKind::Text, 0, 0, size}; }
    static ColumnType date() { return {ColumnKind::DateTime, 0, 0, 0}; }
    static ColumnType blob() { return {ColumnKind::Binary, 0, 0, 0}; }
};

struct Column {
    std::string name;  // as Oracle names it (see the dialect's naming rules)
    ColumnType type;
    bool operator==(const Column&) const = default;
};

struct Parameter {
    std::string name;  // with or without the leading ':'; matched without regard to case
    Value value;
};
using Parameters = std::vector<Parameter>;

struct ResultSet {
    std::vector<Column> columns;           // empty for statements that return no rows
    std::vector<std::vector<Value>> rows;  // DATE columns hold DateTime; text never holds ""
    std::int64_t rowsAffected = 0;         // INSERT, UPDATE, DELETE
};

}  // namespace plantdb
