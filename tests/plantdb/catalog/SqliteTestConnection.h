// A SQLite connection for the catalog's tests, with the few calls they need. Failures throw, so
// that a broken fixture statement names itself instead of leaving a test half set up.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "plantdb/Value.h"
#include "tests/support/SqliteColumn.h"

namespace plantdb::catalog::test {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

inline Connection openConnection(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open(path.c_str(), &raw);
    Connection db(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    return db;
}

inline void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

// The first column of the first row (NULL when there is no row); a SQL error throws its message.
inline Value scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return Null{};
    if (rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
    if (sqlite3_column_type(raw, 0) == SQLITE_BLOB)
        throw std::runtime_error("unexpected BLOB from: " + sql);
    return r10::test::columnValue(raw, 0);
}

}  // namespace plantdb::catalog::test
