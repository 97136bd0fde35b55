// Passwords for the command line: from a file named by an option, else from the environment.
// Never from the command line itself, and never printed.
#pragma once

#include <optional>
#include <string>

namespace r10::tools {

// The first line of file when a file is named, else the variable's value; nothing when neither
// is given. Throws std::runtime_error when the file cannot be read.
std::optional<std::string> readSecret(const std::optional<std::string>& file,
                                      const char* environmentVariable);

}  // namespace r10::tools
