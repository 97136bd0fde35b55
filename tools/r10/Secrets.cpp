/*
 * Finds the passwords and the login name that a command needs. databasePassword and rolePassword
 * both go through readSecret and differ in the variable they name and the UsageError they throw. A
 * named file decides the matter: if it fails or starts with an empty line, the environment is not
 * tried instead.
 */
#include "tools/r10/Secrets.h"

#include <cstdlib>
#include <stdexcept>

#include "tools/r10/CommandLine.h"
#include "tools/r10/InputFile.h"

namespace r10::tools {

std::optional<std::string> readSecret(const std::optional<std::string>& file,
                                      const char* environmentVariable) {
    if (file) {
        const std::string text = readInputFile(*file, "password file");
        // Without a line break find returns npos and substr takes the whole text. The "\r" of a
        // Windows line ending is dropped next, as it would otherwise count as part of the
        // password.
        std::string line = text.substr(0, text.find('\n'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            throw std::runtime_error("cannot read the password file " + *file + ": its first line is empty");
        return line;
    }
    // A variable that is set but empty counts as not set.
    if (const char* value = std::getenv(environmentVariable); value != nullptr && *value != '\0') {
        return std::string(value);
    }
    return std::nullopt;
}

std::string databasePassword(const std::optional<std::string>& file) {
    auto password = readSecret(file, "R10_DB_PASSWORD");
    if (!password)
        throw UsageError("no database password: set R10_DB_PASSWORD or use --password-file");
    // *password is not a plain local variable, so without std::move the return would copy the
    // string.
    return std::move(*password);
}

std::string rolePassword(const std::optional<std::string>& file) {
    auto password = readSecret(file, "R10_ROLE_PASSWORD");
    if (!password)
        throw UsageError("no role password: set R10_ROLE_PASSWORD or use --role-password-file");
    return std::move(*password);
}

std::string defaultUser() {
    const char* user = std::getenv("R10_DB_USER");
    return user != nullptr && *user != '\0' ? user : "R10";
}

}  // namespace r10::tools
