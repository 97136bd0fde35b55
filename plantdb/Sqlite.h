// Thin ownership helpers over the SQLite C API for the database's own bookkeeping statements.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "plantdb/DatabaseError.h"

namespace plantdb::sqlite {

// How long a statement waits for another session's write to end before it gives up with ORA-00054. Writes of
// the plant's programs are short (staging rows, a day of demo data in one transaction), so ten seconds only
// runs out when a session keeps a transaction open; readers never wait in write-ahead-log mode.
constexpr int kLockWaitMilliseconds = 10000;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using ConnectionPtr = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Opens a connection through the checksum VFS (ChecksumVfs.h) that waits kLockWaitMilliseconds for a lock;
// throws DatabaseError (ORA-12154) when SQLite refuses.
ConnectionPtr open(const std::string& path, int flags);

// Prepares one statement; a SQLite error becomes DatabaseError (the database's own statements
// never fail to prepare, so this is an internal error).
StatementPtr prepare(sqlite3* db, std::string_view sql, unsigned flags = 0);

// Runs statements that return no rows.
void exec(sqlite3* db, const std::string& sql);

// Throws the connection's current error as DatabaseError; "ORA-xxxxx: ..." texts raised by our
// functions keep their code, constraint violations get Oracle's codes, and the faults of the file itself (a
// lock held too long, a full disk, a file that cannot be written, a damaged file) get codes of their own that
// name the file. ORA-00600 is left for what none of these explains: a fault of the database's own code.
[[noreturn]] void throwError(sqlite3* db, int resultCode);

// The error of a database file found damaged (ORA-01578), naming the file; detail says where, if known.
DatabaseError damagedFile(const std::string& path, const std::string& detail);

}  // namespace plantdb::sqlite
