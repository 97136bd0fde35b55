// Text files the command line reads: scripts and password files.
#pragma once

#include <string>
#include <string_view>

namespace r10::tools {

// The whole file named path, without a UTF-8 byte-order mark at its start. Throws std::runtime_error
// "cannot read the <what> <path>: <reason>" when there is no such file, it is a directory, it cannot be
// read (permission denied, ...) or it is empty.
std::string readInputFile(const std::string& path, const std::string& what);

// text without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace r10::tools
