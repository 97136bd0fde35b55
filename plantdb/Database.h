// A plant database file: creating it, and the administration that lives outside SQL
// (login users, the role's password, the server clock's offset).
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace plantdb {

class Database {
public:
    // Creates a new database file holding the plant schema, DUAL and no users; refuses an
    // existing file.
    static void create(const std::string& path);

    // Opens an existing database file for administration.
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

    // The underlying connection, for bulk loading (demo data, test fixtures). Tables are named
    // "SCHEMA.TABLE" (double-quoted in SQL).
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace plantdb
