// Passwords and the login name for the command line: passwords from a file named by an option, else from
// the environment. Never from the command line itself, and never printed.
#pragma once

#include <optional>
#include <string>

namespace r10::tools {

// The first line of file when a file is named, else the variable's value; nothing when neither
// is given. Throws std::runtime_error when the file cannot be read or its first line is empty.
std::optional<std::string> readSecret(const std::optional<std::string>& file,
                                      const char* environmentVariable);

// The database password (--password-file, else R10_DB_PASSWORD) and the password of the role QUIRA_USER
// (--role-password-file, else R10_ROLE_PASSWORD). Throw UsageError when neither is given.
std::string databasePassword(const std::optional<std::string>& file);
std::string rolePassword(const std::optional<std::string>& file);

// The login when no --user is given: R10_DB_USER, else R10.
std::string defaultUser();

}  // namespace r10::tools
