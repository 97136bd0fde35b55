#include "plantdb/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "plantdb/ChecksumVfs.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/PasswordHash.h"
#include "plantdb/Sqlite.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/dialect/parser/Token.h"

namespace plantdb {
namespace {

constexpr const char* kLockWaitSetting = "lock_wait_milliseconds";

// Bookkeeping tables. They are not in the catalog, so no statement of the dialect can reach them.
constexpr const char* kAdministrationSchema = R"SQL(
CREATE TABLE plantdb_login (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE plantdb_role (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE plantdb_setting (name TEXT PRIMARY KEY, value);
)SQL";

// Replaces any row of the same name, so storing again changes the password. The table name is
// joined into the text because SQLite cannot bind identifiers; callers pass fixed names only.
void storeHash(sqlite3* db, const char* table, const std::string& name, const std::string& password) {
    if (name.empty())
        throw DatabaseError("ORA-01935", "missing user or role name");
    if (password.empty())
        throw DatabaseError("ORA-00988", "missing or invalid password(s)");
    const PasswordHash hashed = PasswordHash::make(password);
    auto statement = sqlite::prepare(db, std::string("INSERT OR REPLACE INTO ") + table +
                                             " (name, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4)");
    // Names are stored in upper case, so "ana" and "ANA" are one user; lookups compare exactly and
    // must use the same form.
    const std::string key = dialect::upperAscii(name);
    sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement.get(), 2, hashed.salt.data(), static_cast<int>(hashed.salt.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement.get(), 3, hashed.hash.data(), static_cast<int>(hashed.hash.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(statement.get(), 4, hashed.iterations);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        sqlite::throwError(db, rc);
}

// Makes an empty file for the owner only; refuses when anything is at path, with no gap between looking
// and creating.
void createEmptyFile(const std::string& path) {
    // O_CREAT with O_EXCL makes the check and the creation one step, failing with EEXIST when the
    // path is taken.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        if (errno == EEXIST)
            throw DatabaseError("", "database file already exists: " + path);
        throw DatabaseError(
            "", "cannot create the database file " + path + ": " + std::generic_category().message(errno));
    }
    ::close(descriptor);
}

// The bookkeeping tables a session needs; a file without them holds no plant database.
bool holdsPlantSchema(sqlite3* db, const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db,
                                      "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                                      "('plantdb_login', 'plantdb_role', 'plantdb_setting')",
                                      -1, &raw, nullptr);
    // Takes ownership before rc is examined, so the throws below do not leak the statement.
    const sqlite::StatementPtr statement(raw);
    // SQLite opens a file without reading its header, so a file of another format may first be
    // noticed when a statement is prepared.
    if (rc == SQLITE_NOTADB) {
        throw DatabaseError("ORA-01122",
                            "database file " + path + " failed verification check (not a database file)");
    }
    if (rc != SQLITE_OK)
        sqlite::throwError(db, rc);
    const int stepped = sqlite3_step(statement.get());
    if (stepped != SQLITE_ROW)
        sqlite::throwError(db, stepped);
    // All three tables must exist. An empty file is a valid SQLite database, counts 0 and is
    // refused; two of the three give 2, also refused.
    return sqlite3_column_int(statement.get(), 0) == 3;
}

// A single integer setting, if it is stored.
std::optional<long long> storedSetting(sqlite3* db, const char* name) {
    auto statement = sqlite::prepare(db, "SELECT value FROM plantdb_setting WHERE name = ?1");
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        sqlite::throwError(db, rc);
    return sqlite3_column_int64(statement.get(), 0);
}

void storeSetting(sqlite3* db, const char* name, long long value) {
    auto statement =
        sqlite::prepare(db, "INSERT OR REPLACE INTO plantdb_setting (name, value) VALUES (?1, ?2)");
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement.get(), 2, value);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        sqlite::throwError(db, rc);
}

bool inWriteAheadLogMode(sqlite3* db) {
    auto statement = sqlite::prepare(db, "PRAGMA journal_mode");
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        sqlite::throwError(db, rc);
    return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))) == "wal";
}

// With the write-ahead log, readers see the last commit and never wait for a writer, so reports run while
// another program writes. The mode is stored in the file. A file made before it was the default is switched
// when it is opened; the switch needs the file to itself, so while another program has it open, or when it
// cannot be written, the file keeps its rollback journal (which works, with readers waiting for writers) and
// a later opening switches it.
void useWriteAheadLog(sqlite3* db) {
    if (inWriteAheadLogMode(db))
        return;
    sqlite3_busy_timeout(db, 0);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, sqlite::kLockWaitMilliseconds);
}

// Every page of a file still empty gets room for its checksum (ChecksumVfs.h); the count is kept in the
// file's header, so it holds for every later connection.
void reserveChecksumBytes(sqlite3* db) {
    int reserved = sqlite::kChecksumBytes;
    const int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved);
    if (rc != SQLITE_OK)
        sqlite::throwError(db, rc);
}

}  // namespace

void Database::create(const std::string& path) {
    createEmptyFile(path);
    try {
        auto db = sqlite::open(path, SQLITE_OPEN_READWRITE);
        reserveChecksumBytes(db.get());
        // The schema is written through the rollback journal, so that the first page reaches the file itself
        // and its header marks the file checksummed before any page of the log is written.
        sqlite::exec(db.get(), "BEGIN");
        sqlite::exec(db.get(), kAdministrationSchema);
        for (const auto& statement : catalog::schemaStatements(catalog::Catalog::plant())) {
            sqlite::exec(db.get(), statement);
        }
        sqlite::exec(db.get(), "COMMIT");
        sqlite::exec(db.get(), "PRAGMA journal_mode=WAL");
    } catch (...) {
        // The file is this call's own: a half-made one would be refused as existing by the next attempt.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

sqlite::ConnectionPtr Database::open(const std::string& path) {
    if (path.empty())
        throw DatabaseError("ORA-12162",
                            "TNS:net service name is incorrectly specified (no database file named)");
    const auto unresolved = [&](const std::string& reason) {
        return DatabaseError("ORA-12154", "TNS:could not resolve the connect identifier specified (" + path +
                                              ": " + reason + ")");
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw unresolved("no such file");
    if (status.type() == std::filesystem::file_type::directory)
        throw unresolved("a directory, not a database file");
    auto db = sqlite::open(path, SQLITE_OPEN_READWRITE);
    if (!holdsPlantSchema(db.get(), path))
        throw DatabaseError("ORA-01122",
                            "database file " + path + " failed verification check (no plant schema)");
    useWriteAheadLog(db.get());
    if (const auto wait = storedSetting(db.get(), kLockWaitSetting))
        sqlite3_busy_timeout(db.get(), static_cast<int>(*wait));
    return db;
}

void Database::refuseDamaged(sqlite3* db, const std::string& path) {
    auto statement = sqlite::prepare(db, "PRAGMA quick_check(1)");
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        sqlite::throwError(db, rc);
    const std::string verdict(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    if (verdict != "ok")
        throw sqlite::damagedFile(path, verdict);
    // The table definitions are text in the file, and the structural check does not read them: a changed
    // byte there would leave a column unknown to every statement that names it.
    auto columns = sqlite::prepare(db, "SELECT 1 FROM pragma_table_xinfo(?1) WHERE name = ?2");
    for (const auto& table : catalog::Catalog::plant().tables()) {
        if (table.sessionPrivate)
            continue;
        const std::string name = table.sqliteName();
        for (const auto& column : table.columns) {
            sqlite3_bind_text(columns.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_text(columns.get(), 2, column.name.data(), static_cast<int>(column.name.size()),
                              SQLITE_STATIC);
            const int found = sqlite3_step(columns.get());
            sqlite3_reset(columns.get());
            if (found == SQLITE_DONE)
                throw sqlite::damagedFile(path, "table " + name + " has no column " + column.name);
            if (found != SQLITE_ROW)
                sqlite::throwError(db, found);
        }
    }
}

// Takes the connection out of its owning pointer; from here the destructor is responsible for
// closing it.
Database::Database(const std::string& path) : db_(open(path).release()) {}

Database::~Database() {
    sqlite3_close_v2(db_);
}

void Database::addUser(const std::string& name, const std::string& password) {
    storeHash(db_, "plantdb_login", name, password);
}

// Also brings the role into existence: until its row is stored, SET ROLE fails with ORA-01919.
void Database::setRolePassword(const std::string& role, const std::string& password) {
    storeHash(db_, "plantdb_role", role, password);
}

void Database::setClockOffsetSeconds(long long seconds) {
    storeSetting(db_, "clock_offset_seconds", seconds);
}

void Database::setLockWaitMilliseconds(int milliseconds) {
    storeSetting(db_, kLockWaitSetting, milliseconds);
}

}  // namespace plantdb
