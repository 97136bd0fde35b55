/*
 * Hands out a stream line by line, holding one line at a time. The constructor opens the source
 * and reads just enough to recognise a byte-order mark; bytes that prove to be text wait in
 * start_, which the first call of next takes up before reading on.
 */
#include "tools/r10/LineReader.h"

#include <cerrno>
#include <string_view>

namespace r10::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(const std::string& path, const std::string& what)
    : owned_(path == "-" ? nullptr : openInputFile(path, what)),
      file_(owned_ ? owned_.get() : stdin),
      name_(path == "-" ? "<stdin>" : path),
      what_(what) {
    // Only as far as the first byte that is not the mark's: the first line of a script typed or piped in
    // is not waited for.
    int c = 0;
    // Stops at the first mismatch: for "SELECT" only "S" is read, and it stays in start_.
    while (start_.size() < kByteOrderMark.size() && (c = std::getc(file_)) != EOF) {
        start_ += static_cast<char>(c);
        if (start_.back() != kByteOrderMark[start_.size() - 1])
            break;
    }
    if (c == EOF && std::ferror(file_))
        failed(errno);
    if (start_ == kByteOrderMark)
        start_.clear();
    if (owned_ && start_.empty() && std::feof(file_))
        throw std::runtime_error("cannot read the " + what_ + " " + name_ + ": the file is empty");
}

std::optional<std::string> LineReader::next(std::size_t maxBytes) {
    std::string line = std::move(start_);
    start_.clear();
    // An empty first line leaves its '\n' in start_; reading on would join the second line to it.
    if (line.find('\n') != std::string::npos)
        return line;
    int c = 0;
    while ((c = getc_unlocked(file_)) != EOF) {
        // The '\n' counts too: with maxBytes 4, "abc\n" fits but "abcd\n" throws, with "abcd" as
        // the partial.
        if (line.size() == maxBytes)
            throw LineTooLong(std::move(line));
        line += static_cast<char>(c);
        if (c == '\n')
            return line;
    }
    if (std::ferror(file_))
        failed(errno);
    if (line.empty())
        return std::nullopt;
    return line;
}

void LineReader::failed(int error) const {
    throw std::runtime_error("cannot read the " + what_ + " " + name_ + ": " + systemReason(error));
}

}  // namespace r10::tools
