// A plant database file: creating it, and the administration that lives outside SQL
// (login users, the role's password, the server clock's offset).
#pragma once

#include <memory>
#include <string>

#include "plantdb/Sqlite.h"

namespace plantdb {

class Database {
public:
    // Creates a new database file, readable and writable by its owner only, holding the plant schema, DUAL
    // and no users, with a checksum on every page (ChecksumVfs.h). The file is created exclusively: an
    // existing file is refused and never touched, and a file that fails half-way is removed.
    static void create(const std::string& path);

    // Opens an existing plant database file read-write, in write-ahead-log mode when it can; never creates
    // one. Each way it can fail has its own error naming the file: no name (ORA-12162); nothing there, a
    // directory, a file that cannot be opened (ORA-12154); a file that is not a database, or a database
    // without the plant schema (ORA-01122).
    static sqlite::ConnectionPtr open(const std::string& path);

    // Throws ORA-01578 naming the file when db's file is found damaged: SQLite's structural check (pages that
    // do not link up, records that overrun their page or do not fit their columns; it reads every page once,
    // so a page that does not match its checksum is found too) or a plant table without one of its columns.
    // In a file made before the checksums, a changed value inside a well-formed record passes.
    static void refuseDamaged(sqlite3* db, const std::string& path);

    // Opens an existing database file for administration (as open does).
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Login users and the password-protected role QUIRA_USER; passwords are stored as salted
    // hashes and never kept in the clear.
    void addUser(const std::string& name, const std::string& password);
    void setRolePassword(const std::string& role, const std::string& password);

    // SYSDATE is the machine clock plus this offset, so that a test can put the server off.
    void setClockOffsetSeconds(long long seconds);

    // How long a session of this file waits for another session's write before its statement fails with
    // ORA-00054 (sqlite::kLockWaitMilliseconds unless set); taken by the sessions opened afterwards.
    void setLockWaitMilliseconds(int milliseconds);

    // The underlying connection, for bulk loading (demo data, test fixtures). Tables are named
    // "SCHEMA.TABLE" (double-quoted in SQL).
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace plantdb
