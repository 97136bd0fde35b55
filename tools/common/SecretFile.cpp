/*
 * Words a warning from a file's permission bits and strips a leading byte-order mark from text
 * already read; neither function opens a file.
 */
#include "tools/common/SecretFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace r10::tools {

std::optional<std::string> othersMayReadWarning(const std::string& path, const std::string& what) {
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::perms permissions = fs::status(path, failed).permissions();
    // A file whose status cannot be read gets no warning. Mode 0640 keeps the group's read bit and
    // warns; 0600 leaves none.
    if (failed || (permissions & (fs::perms::group_read | fs::perms::others_read)) == fs::perms::none)
        return std::nullopt;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(permissions & fs::perms::mask));
    return "warning: " + what + " " + path + " can be read by other users (mode " + mode +
           "); it holds a password: chmod 600 " + path;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Still a view into the caller's bytes, which must outlive it.
    return text;
}

}  // namespace r10::tools
