// A plant database file as the versions before the page checksums made it: no bytes reserved at the end of
// its pages, written through SQLite's default VFS.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace plantdb::test {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

inline Connection openWithDefaultVfs(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    return {raw, sqlite3_close};
}

// The first column of each row of a query.
inline std::vector<std::string> texts(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::vector<std::string> values;
    while (sqlite3_step(raw) == SQLITE_ROW)
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return values;
}

inline void run(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
}

// Writes a new file at target holding what the file at source holds, every page without reserved bytes (the
// reserved bytes of a file cannot be taken back by a VACUUM), in write-ahead-log mode as the plant files
// were.
inline void copyWithoutChecksums(const std::string& source, const std::string& target) {
    const auto db = openWithDefaultVfs(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    run(db.get(), "ATTACH DATABASE '" + source + "' AS source");
    run(db.get(), "BEGIN");
    for (const auto& create :
         texts(db.get(),
               "SELECT sql FROM source.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
        run(db.get(), create);
    for (const auto& table :
         texts(db.get(),
               "SELECT name FROM source.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
        run(db.get(), "INSERT INTO main.\"" + table + "\" SELECT * FROM source.\"" + table + "\"");
    for (const auto& create :
         texts(db.get(), "SELECT sql FROM source.sqlite_schema WHERE type <> 'table' AND sql IS NOT NULL"))
        run(db.get(), create);
    run(db.get(), "COMMIT");
    run(db.get(), "DETACH DATABASE source");
    run(db.get(), "PRAGMA journal_mode = WAL");
}

// SQLite's full check of a file, read through the default VFS.
inline std::string integrityOf(const std::string& path) {
    const auto db = openWithDefaultVfs(path, SQLITE_OPEN_READONLY);
    const auto verdict = texts(db.get(), "PRAGMA integrity_check");
    return verdict.empty() ? std::string("no verdict") : verdict.front();
}

}  // namespace plantdb::test
