/*
 * Wraps SQLite's C calls so that handles are owned from the moment they exist and a refused call
 * leaves as a DatabaseError. open reports its own failures; prepare and exec hand theirs to
 * throwError, which turns the connection's last error into an Oracle code. throwError must
 * therefore run before another call on the same connection replaces that error.
 */
#include "plantdb/Sqlite.h"

#include <cstring>
#include <system_error>

#include "plantdb/ChecksumVfs.h"
#include "plantdb/DatabaseError.h"

namespace plantdb::sqlite {
namespace {

std::string fileOf(sqlite3* db) {
    // SQLite gives null or an empty name for a database that has no file.
    const char* name = sqlite3_db_filename(db, "main");
    return name != nullptr && *name != '\0' ? std::string(name) : std::string("(in memory)");
}

}  // namespace

DatabaseError damagedFile(const std::string& path, const std::string& detail) {
    return DatabaseError("ORA-01578", "ORACLE data block corrupted (the database file " + path +
                                          " is damaged: " + detail + "; restore it from a backup copy)");
}

ConnectionPtr open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, checksumVfsName());
    // Owned before the check, since SQLite usually hands back a connection even when opening
    // fails, and that one must be closed too.
    ConnectionPtr db(raw);
    if (rc != SQLITE_OK) {
        const int systemError = raw != nullptr ? sqlite3_system_errno(raw) : 0;
        const std::string reason =
            systemError != 0 ? std::generic_category().message(systemError) : std::string(sqlite3_errstr(rc));
        throw DatabaseError("ORA-12154", "TNS:could not resolve the connect identifier specified (" + path +
                                             ": " + reason + ")");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kLockWaitMilliseconds);
    return db;
}

StatementPtr prepare(sqlite3* db, std::string_view sql, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed, so sql needs no terminator; with no tail pointer, only the first
    // statement in the text is compiled.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK)
        throwError(db, rc);
    return statement;
}

void exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwError(db, rc);
}

void throwError(sqlite3* db, int resultCode) {
    const std::string message = sqlite3_errmsg(db);
    if (message.rfind("ORA-", 0) == 0 || message.rfind("PLS-", 0) == 0) {
        // A text such as "ORA-01426: numeric overflow" is split into the code ORA-01426 and the
        // message after the colon and space.
        const auto colon = message.find(": ");
        if (colon != std::string::npos) {
            throw DatabaseError(message.substr(0, colon), message.substr(colon + 2));
        }
    }
    // The extended codes come first: they tell one constraint from another, and cut to its low
    // byte SQLITE_IOERR_DATA would be a plain I/O error.
    switch (sqlite3_extended_errcode(db)) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            throw DatabaseError("ORA-00001", "unique constraint violated");
        case SQLITE_CONSTRAINT_NOTNULL:
            throw DatabaseError("ORA-01400", "cannot insert NULL (" + message + ")");
        case SQLITE_IOERR_DATA:
            throw damagedFile(fileOf(db), "a page does not match its checksum");
        default:
            break;
    }
    // The low byte is the primary code, so variants fall together: SQLITE_BUSY_SNAPSHOT, 517,
    // becomes 5, which is SQLITE_BUSY.
    switch (sqlite3_extended_errcode(db) & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw DatabaseError("ORA-00054",
                                "resource busy and acquire with NOWAIT specified or timeout expired "
                                "(another session is writing the database file " +
                                    fileOf(db) + ")");
        case SQLITE_FULL:
            throw DatabaseError("ORA-19502", "write error on file " + fileOf(db) +
                                                 " (the disk is full: the database file cannot grow)");
        case SQLITE_READONLY:
            throw DatabaseError("ORA-16000", "database open for read-only access (the database file " +
                                                 fileOf(db) + " cannot be written: " + message + ")");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            throw damagedFile(fileOf(db), message);
        default:
            break;
    }
    throw DatabaseError("ORA-00600", "internal error: " + message + " (" + sqlite3_errstr(resultCode) + ")");
}

}  // namespace plantdb::sqlite
