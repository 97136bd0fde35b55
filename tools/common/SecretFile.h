// Files that hold a password or a login, as our programs read them: a file that other users can read is still
// used, with a warning, as ssh warns about a key file others can read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace r10::tools {

// The warning for a file that holds a password and that users other than its owner can read (its group's
// or everyone's read permission set), or nothing. `what` names the file's kind, "the password file".
std::optional<std::string> othersMayReadWarning(const std::string& path, const std::string& what);

// The text without the UTF-8 byte-order mark a text file may start with (Notepad writes one).
std::string_view withoutByteOrderMark(std::string_view text);

// Files that hold a password or a login are short; a longer one is not such a file (a device such as
// /dev/zero never ends).
inline constexpr std::size_t kMaxSecretFileBytes = 64 * 1024;

}  // namespace r10::tools
