// One column of the current row of a SQLite statement as a database value, for tests and
// benchmarks that run SQLite directly.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "plantdb/Value.h"

namespace r10::test {

inline plantdb::Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
            return plantdb::Blob(bytes, bytes + sqlite3_column_bytes(statement, column));
        }
        default:
            return plantdb::Null{};
    }
}

}  // namespace r10::test
