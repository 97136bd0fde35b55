/*
 * Inserts rows through one prepared statement per table and groups them in a transaction. A
 * RowInserter builds and prepares its INSERT once; each insert call then checks the row, binds its
 * values, steps and resets the statement for the next row. Built from a table definition, it also
 * checks each value against the column's kind; built from bare names, it checks only the count.
 * LoadTransaction rolls back on destruction unless commit succeeded, so an exception from any
 * insert undoes the whole load.
 */
#include "plantdb/demo/RowInserter.h"

#include <sqlite3.h>

#include <stdexcept>
#include <type_traits>
#include <variant>

namespace plantdb::demo {
namespace {

// Reads the connection's latest error, so it has to be called before any other SQLite call on db
// can replace it.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("demo data: " + what + ": " + sqlite3_errmsg(db));
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db, sql);
    }
}

// Columns A and B give (A, B) VALUES (?, ?). The table name is quoted because it contains a dot,
// which SQLite would otherwise read as a separator between schema and table.
std::string insertStatement(const std::string& table, const std::vector<std::string_view>& columns) {
    std::string names;
    std::string marks;
    for (const std::string_view column : columns) {
        names += names.empty() ? "" : ", ";
        names += column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")";
}

int bind(sqlite3_stmt* statement, int index, const Value& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>) {
                return sqlite3_bind_null(statement, index);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return sqlite3_bind_int64(statement, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement, index, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement never depends on
                // how long the caller's value lives.
                return sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()),
                                         SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return sqlite3_bind_double(statement, index, v.days);
            } else {
                return sqlite3_bind_blob(statement, index, v.data(), static_cast<int>(v.size()),
                                         SQLITE_TRANSIENT);
            }
        },
        value);
}

// NULL fits every column (NOT NULL is the table's own check); a number fits a NUMBER of any scale.
bool fits(const Value& value, ColumnKind kind) {
    if (isNull(value)) {
        return true;
    }
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)) {
        return kind == ColumnKind::Integer || kind == ColumnKind::Decimal;
    }
    if (std::holds_alternative<std::string>(value)) {
        return kind == ColumnKind::Text;
    }
    if (std::holds_alternative<DateTime>(value)) {
        return kind == ColumnKind::DateTime;
    }
    return kind == ColumnKind::Binary;
}

std::vector<std::string_view> namesOf(const std::vector<catalog::ColumnDef>& columns) {
    std::vector<std::string_view> names;
    for (const catalog::ColumnDef& column : columns) {
        names.push_back(column.name);
    }
    return names;
}

}  // namespace

void RowInserter::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The empty last argument means no declared columns, which turns checkKinds off.
RowInserter::RowInserter(sqlite3* db, std::string table, std::initializer_list<std::string_view> columns)
    : RowInserter(db, std::move(table), std::vector<std::string_view>(columns), {}) {}

RowInserter::RowInserter(sqlite3* db, const catalog::TableDef& table)
    : RowInserter(db, table.sqliteName(), namesOf(table.columns), table.columns) {}

RowInserter::RowInserter(sqlite3* db, std::string table, const std::vector<std::string_view>& columns,
                         std::vector<catalog::ColumnDef> declared)
    : db_(db),
      table_(std::move(table)),
      columnCount_(static_cast<int>(columns.size())),
      declared_(std::move(declared)) {
    const std::string sql = insertStatement(table_, columns);
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        fail(db_, "cannot prepare the insert into " + table_);
    }
    statement_.reset(statement);
}

void RowInserter::insert(std::initializer_list<Value> row) {
    if (static_cast<int>(row.size()) != columnCount_) {
        throw std::logic_error("demo data: " + std::to_string(row.size()) + " values for the " +
                               std::to_string(columnCount_) + " columns of " + table_);
    }
    // Count and kinds are checked before the first bind, so a badly formed row never reaches the
    // statement.
    checkKinds(row);
    sqlite3_stmt* statement = statement_.get();
    int index = 1;
    for (const Value& value : row) {
        if (bind(statement, index++, value) != SQLITE_OK) {
            fail(db_, "cannot bind a value for " + table_);
        }
    }
    const int stepped = sqlite3_step(statement);
    // Reset before the result is looked at, so the statement is ready again even after a refused
    // row. Old bindings survive a reset, but the next row overwrites them all, since its count
    // must match.
    sqlite3_reset(statement);
    if (stepped != SQLITE_DONE) {
        fail(db_, "cannot insert into " + table_);
    }
}

void RowInserter::checkKinds(std::initializer_list<Value> row) const {
    if (declared_.empty()) {
        return;
    }
    // Row and columns advance together without an end check; insert has already made sure that
    // they are equally long.
    auto column = declared_.begin();
    for (const Value& value : row) {
        if (!fits(value, column->type.kind)) {
            throw std::logic_error("demo data: a value of the wrong kind for column " + column->name +
                                   " of " + table_);
        }
        ++column;
    }
}

LoadTransaction::LoadTransaction(sqlite3* db) : db_(db) {
    execute(db_, "BEGIN");
}

LoadTransaction::~LoadTransaction() {
    if (open_) {
        // The result is ignored because a destructor that may run during unwinding must not throw.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void LoadTransaction::commit() {
    execute(db_, "COMMIT");
    // Reached only when COMMIT succeeded. If it throws, open_ stays set and the destructor rolls
    // back.
    open_ = false;
}

}  // namespace plantdb::demo
