/*
 * Gathers the login options while a command's parser offers its words one at a time, then opens a
 * session with them. take() claims a word along with its value, check() is to run once all words
 * are read, and open() picks the engine. Passwords are read on each call of password() or
 * rolePassword(), not during parsing.
 */
#include "tools/r10/LoginOptions.h"

#include "plantdb/Session.h"
#include "plantdb/server/ServerSession.h"
#include "tools/r10/Secrets.h"

namespace r10::tools {

LoginOptions::LoginOptions(std::string fileOption)
    : fileOption_(std::move(fileOption)), user_(defaultUser()) {}

bool LoginOptions::take(const std::string& word, Arguments& arguments) {
    if (word == fileOption_) {
        // A repeated option replaces the value given earlier.
        file_ = arguments.value(word);
    } else if (word == "--server") {
        server_ = arguments.value(word);
    } else if (word == "--user") {
        user_ = arguments.value(word);
    } else if (word == "--password-file") {
        passwordFile_ = arguments.value(word);
    } else if (word == "--role-password-file") {
        rolePasswordFile_ = arguments.value(word);
    } else {
        return false;
    }
    return true;
}

void LoginOptions::check() const {
    if (file_ && server_)
        throw UsageError(fileOption_ + " and --server cannot go together");
    if (!file_ && !server_)
        throw UsageError(fileOption_ + " or --server is required");
}

std::string LoginOptions::password() const {
    return databasePassword(passwordFile_);
}

std::string LoginOptions::rolePassword() const {
    return tools::rolePassword(rolePasswordFile_);
}

std::unique_ptr<plantdb::DatabaseSession> LoginOptions::open(const std::string& password) const {
    // Relies on check() having passed: with no server the file is dereferenced untested, which is
    // undefined when neither was given.
    if (server_)
        return std::make_unique<plantdb::server::ServerSession>(*server_, user_, password);
    return std::make_unique<plantdb::Session>(*file_, user_, password);
}

}  // namespace r10::tools
