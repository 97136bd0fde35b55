// Thin ownership helpers over the SQLite C API for the database's own bookkeeping statements.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace plantdb::sqlite {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using ConnectionPtr = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Opens a connection; throws DatabaseError with the given code when SQLite refuses.
ConnectionPtr open(const std::string& path, int flags);

// Prepares one statement; a SQLite error becomes DatabaseError (the database's own statements
// never fail to prepare, so this is an internal error).
StatementPtr prepare(sqlite3* db, std::string_view sql, unsigned flags = 0);

// Runs statements that return no rows.
void exec(sqlite3* db, const std::string& sql);

// Throws the connection's current error as DatabaseError; "ORA-xxxxx: ..." texts raised by our
// functions keep their code, constraint violations get Oracle's codes.
[[noreturn]] void throwError(sqlite3* db, int resultCode);

}  // namespace plantdb::sqlite
