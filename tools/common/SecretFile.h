// Files that hold a password, as our programs read them: a file that other users can read is still used,
// with a warning, as ssh warns about a key file others can read.
#pragma once

#include <optional>
#include <string>

namespace r10::tools {

// The warning for a file that holds a password and that users other than its owner can read (its group's
// or everyone's read permission set), or nothing. `what` names the file's kind, "the password file".
std::optional<std::string> othersMayReadWarning(const std::string& path, const std::string& what);

// The UTF-8 byte-order mark a text file may start with (Notepad writes one), removed.
std::string withoutByteOrderMark(std::string text);

}  // namespace r10::tools
