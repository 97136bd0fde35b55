// Text files the command line reads: scripts and password files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace r10::tools {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file named path opened for reading. Throws std::runtime_error "cannot read the <what> <path>: <reason>"
// when there is no such file, it is a directory or it cannot be opened (permission denied, ...).
FilePtr openInputFile(const std::string& path, const std::string& what);

// The system's words for an error number, as the rest of a message: "permission denied".
std::string systemReason(int error);

// The whole file named path, without a UTF-8 byte-order mark at its start. Throws std::runtime_error
// "cannot read the <what> <path>: <reason>" when there is no such file, it is a directory, it cannot be
// read (permission denied, ...), it is empty or it holds more than maxBytes.
std::string readInputFile(const std::string& path, const std::string& what,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace r10::tools
