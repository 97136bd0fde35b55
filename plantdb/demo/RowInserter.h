// Bulk loading into one table of the plant database: one prepared INSERT, reused for every row,
// and the transaction that holds a whole load.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/Value.h"
#include "plantdb/catalog/Catalog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plantdb::demo {

class RowInserter {
public:
    // table is the SQLite name ("QUIRA_PEC.LOTE_ABATE"); the connection must outlive the inserter.
    RowInserter(sqlite3* db, std::string table, std::initializer_list<std::string_view> columns);
    // Every column of the catalog's table, in the catalog's order. The values of a row then follow an order
    // written elsewhere, so each is checked against its column's declared kind: a value of the wrong kind
    // is refused instead of landing in a neighbouring column.
    RowInserter(sqlite3* db, const catalog::TableDef& table);

    // One row, values in the order of the columns; DATE values are stored as their day count.
    void insert(std::initializer_list<Value> row);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

    RowInserter(sqlite3* db, std::string table, const std::vector<std::string_view>& columns,
                std::vector<catalog::ColumnDef> declared);
    void checkKinds(std::initializer_list<Value> row) const;

    sqlite3* db_;
    std::string table_;
    int columnCount_;
    std::vector<catalog::ColumnDef> declared_;  // empty when the caller named the columns
    std::unique_ptr<sqlite3_stmt, StatementDeleter> statement_;
};

// BEGIN at construction; ROLLBACK at destruction unless commit() ran, so a failed load leaves
// the database as it was.
class LoadTransaction {
public:
    explicit LoadTransaction(sqlite3* db);
    ~LoadTransaction();
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;

    void commit();

private:
    sqlite3* db_;
    bool open_ = true;
};

// Value helpers that say which column type is meant; a null pointer is NULL.
inline Value number(std::int64_t n) {
    return Value{n};
}
inline Value decimal(double d) {
    return Value{d};
}
inline Value text(const char* s) {
    return s ? Value{std::string(s)} : Value{Null{}};
}
inline Value text(std::string s) {
    return Value{std::move(s)};
}

}  // namespace plantdb::demo
