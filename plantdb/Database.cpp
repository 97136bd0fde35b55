#include "plantdb/Database.h"

#include <filesystem>

#include "plantdb/DatabaseError.h"
#include "plantdb/PasswordHash.h"
#include "plantdb/Sqlite.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/dialect/Token.h"

namespace plantdb {
namespace {

// Bookkeeping tables. They are not in the catalog, so no statement of the dialect can reach them.
constexpr const char* kAdministrationSchema = R"SQL(
CREATE TABLE plantdb_login (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE plantdb_role (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE plantdb_setting (name TEXT PRIMARY KEY, value);
)SQL";

void storeHash(sqlite3* db, const char* table, const std::string& name, const std::string& password) {
    if (name.empty())
        throw DatabaseError("ORA-01935", "missing user or role name");
    if (password.empty())
        throw DatabaseError("ORA-00988", "missing or invalid password(s)");
    const PasswordHash hashed = PasswordHash::make(password);
    auto statement = sqlite::prepare(db, std::string("INSERT OR REPLACE INTO ") + table +
                                             " (name, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4)");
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

}  // namespace

void Database::create(const std::string& path) {
    if (std::filesystem::exists(path)) {
        throw DatabaseError("", "database file already exists: " + path);
    }
    try {
        auto db = sqlite::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite::exec(db.get(), "BEGIN");
        sqlite::exec(db.get(), kAdministrationSchema);
        for (const auto& statement : catalog::schemaStatements(catalog::Catalog::plant())) {
            sqlite::exec(db.get(), statement);
        }
        sqlite::exec(db.get(), "COMMIT");
    } catch (...) {
        // A half-made file would be refused as existing by the next attempt.
        std::filesystem::remove(path);
        throw;
    }
}

Database::Database(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        throw DatabaseError("ORA-12154",
                            "TNS:could not resolve the connect identifier specified (" + path + ")");
    }
    db_ = sqlite::open(path, SQLITE_OPEN_READWRITE).release();
}

Database::~Database() {
    sqlite3_close_v2(db_);
}

void Database::addUser(const std::string& name, const std::string& password) {
    storeHash(db_, "plantdb_login", name, password);
}

void Database::setRolePassword(const std::string& role, const std::string& password) {
    storeHash(db_, "plantdb_role", role, password);
}

void Database::setClockOffsetSeconds(long long seconds) {
    auto statement = sqlite::prepare(
        db_, "INSERT OR REPLACE INTO plantdb_setting (name, value) VALUES ('clock_offset_seconds', ?1)");
    sqlite3_bind_int64(statement.get(), 1, seconds);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        sqlite::throwError(db_, rc);
}

}  // namespace plantdb
