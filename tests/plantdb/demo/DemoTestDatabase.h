// An in-memory plant database for the demo data's tests: the catalog's schema and database
// routines (under their SQLite names), optionally filled by the demo generator, with the few query
// helpers the tests need. Failures throw so that a broken fixture statement names itself.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/demo/DemoData.h"

namespace plantdb::demo::test {

class DemoTestDatabase {
public:
    DemoTestDatabase() {
        sqlite3* raw = nullptr;
        if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
            sqlite3_close_v2(raw);
            throw std::runtime_error("cannot open an in-memory database");
        }
        db_.reset(raw);
        for (const std::string& statement : catalog::schemaStatements(catalog::Catalog::plant())) {
            exec(statement);
        }
        catalog::registerRoutines(handle(), session_.get(), catalog::Catalog::plant());
    }

    // Once the delegated constructor has finished, the destructor runs even if the load throws, so
    // the connection is closed.
    explicit DemoTestDatabase(const DemoOptions& options) : DemoTestDatabase() {
        loadDemoData(handle(), options);
    }

    sqlite3* handle() const { return db_.get(); }

    void exec(const std::string& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            // The message is allocated by SQLite, hence copied first and released before the
            // throw.
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }

    // The first column of the first row as a whole number (0 for NULL).
    std::int64_t count(const std::string& sql) const {
        sqlite3_stmt* statement = prepare(sql);
        const int stepped = sqlite3_step(statement);
        const std::int64_t value = stepped == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        // Finalized before the check, so the throw below leaks no statement.
        sqlite3_finalize(statement);
        if (stepped != SQLITE_ROW) {
            throw std::runtime_error(std::string(sqlite3_errmsg(handle())) + " in: " + sql);
        }
        return value;
    }

    // A digest of every row of every table, read in the order of all its columns, so that two
    // databases with the same content give the same digest whatever order the rows went in.
    std::uint64_t contentDigest() const {
        std::uint64_t digest = kFnvOffset;
        sqlite3_stmt* tables = prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            // The name goes in too, so an empty table still counts and equal rows in different
            // tables do not look alike.
            mix(digest, table.data(), table.size());
            digestRows(digest, table);
        }
        sqlite3_finalize(tables);
        return digest;
    }

private:
    static constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
    static constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };

    sqlite3_stmt* prepare(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sqlite3_errmsg(handle())) + " in: " + sql);
        }
        return statement;
    }

    static void mix(std::uint64_t& digest, const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // FNV-1a step: xor first, then multiply, wrapping modulo 2^64.
            digest = (digest ^ bytes[i]) * kFnvPrime;
        }
    }

    void digestRows(std::uint64_t& digest, const std::string& table) const {
        // Prepared but not stepped, just to learn the number of columns.
        sqlite3_stmt* probe = prepare("SELECT * FROM \"" + table + "\"");
        const int columns = sqlite3_column_count(probe);
        sqlite3_finalize(probe);
        std::string order;
        for (int c = 1; c <= columns; ++c) {
            // Three columns give "1, 2, 3", which ORDER BY reads as column positions.
            order += (c > 1 ? ", " : "") + std::to_string(c);
        }
        sqlite3_stmt* rows = prepare("SELECT * FROM \"" + table + "\" ORDER BY " + order);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const int type = sqlite3_column_type(rows, c);
                // The type goes first, so integer 1, real 1.0 and text '1' differ, and a NULL
                // leaves a trace.
                mix(digest, &type, sizeof type);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 v = sqlite3_column_int64(rows, c);
                    mix(digest, &v, sizeof v);
                } else if (type == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(rows, c);
                    mix(digest, &v, sizeof v);
                } else if (type != SQLITE_NULL) {
                    const void* bytes = sqlite3_column_blob(rows, c);
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(rows, c));
                    // The length keeps 'ab', 'c' apart from 'a', 'bc'. An empty value may come
                    // with a null pointer, which mix() does not read at size 0.
                    mix(digest, &size, sizeof size);
                    mix(digest, bytes, size);
                }
            }
        }
        sqlite3_finalize(rows);
    }

    // Declared before the connection, so that the routines' session outlives it.
    std::unique_ptr<SessionState> session_ = std::make_unique<SessionState>();
    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace plantdb::demo::test
