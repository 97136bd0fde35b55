// A text file, or standard input, read one line at a time, so that no file is ever held whole: r10 sql runs
// a script of any size, or one that never ends, statement by statement.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/r10/InputFile.h"

namespace r10::tools {

class LineReader {
public:
    // A line longer than the reader was asked to take; partial is what was read of it.
    class LineTooLong : public std::runtime_error {
    public:
        explicit LineTooLong(std::string partial)
            : std::runtime_error("a line longer than " + std::to_string(partial.size()) + " bytes"),
              partial_(std::move(partial)) {}
        const std::string& partial() const { return partial_; }

    private:
        std::string partial_;
    };

    // path "-" is standard input. A named file is refused as openInputFile refuses it, and also when it is
    // empty; what names the file in the message ("script").
    LineReader(const std::string& path, const std::string& what);

    // The next line with its '\n' (only the last line may have none), without a UTF-8 byte-order mark at
    // the start of the file; nothing at the end of the file. Throws LineTooLong when more than maxBytes come
    // before the line ends, and std::runtime_error "cannot read the <what> <path>: <reason>" when reading
    // fails.
    std::optional<std::string> next(std::size_t maxBytes);

private:
    [[noreturn]] void failed(int error) const;

    FilePtr owned_;  // none for standard input
    std::FILE* file_;
    std::string name_;
    std::string what_;
    std::string start_;  // bytes read to look for the byte-order mark that belong to the first line
};

}  // namespace r10::tools
