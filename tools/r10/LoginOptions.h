// Where a command logs in and as whom, read the same way by every command: the plant database as an
// embedded file (--db FILE; demo-db names the file it makes with --out) or on a PostgreSQL server (--server
// CONNINFO, a libpq connection text or URI without a password), the login (--user) and the files of the two
// passwords (--password-file, --role-password-file; else their environment variables, see Secrets.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plantdb/DatabaseSession.h"
#include "tools/r10/CommandLine.h"

namespace r10::tools {

class LoginOptions {
public:
    // fileOption: how the command names the embedded file.
    explicit LoginOptions(std::string fileOption = "--db");

    // Takes word and its value when word is one of the login options; false for any other word.
    bool take(const std::string& word, Arguments& arguments);
    // UsageError unless exactly one of the file and --server is given.
    void check() const;

    const std::optional<std::string>& file() const { return file_; }
    const std::optional<std::string>& server() const { return server_; }
    const std::string& user() const { return user_; }
    bool rolePasswordFileGiven() const { return rolePasswordFile_.has_value(); }

    // The secrets, read when asked for (a usage error when neither file nor variable gives one).
    std::string password() const;
    std::string rolePassword() const;

    // A session on the engine the options name, logged in with password. Login errors are the database's.
    std::unique_ptr<plantdb::DatabaseSession> open(const std::string& password) const;

private:
    std::string fileOption_;
    std::optional<std::string> file_;
    std::optional<std::string> server_;
    std::string user_;
    std::optional<std::string> passwordFile_;
    std::optional<std::string> rolePasswordFile_;
};

}  // namespace r10::tools
