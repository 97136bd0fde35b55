/*
 * Reads small text files whole for the command line, turning each failure into one message that
 * names the file and the reason. readInputFile relies on openInputFile to refuse what cannot be
 * opened, then gathers the bytes, checks the limit and drops the byte-order mark. systemReason
 * words the errno values for both.
 */
#include "tools/r10/InputFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "tools/common/SecretFile.h"

namespace r10::tools {

std::string systemReason(int error) {
    std::string text = std::generic_category().message(error);
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

FilePtr openInputFile(const std::string& path, const std::string& what) {
    const auto refuse = [&](const std::string& reason) {
        return std::runtime_error("cannot read the " + what + " " + path + ": " + reason);
    };
    // A failed status call is ignored here because fopen then fails too and its errno gives the
    // reason.
    std::error_code ignored;
    const auto type = std::filesystem::status(path, ignored).type();
    if (type == std::filesystem::file_type::not_found)
        throw refuse("no such file");
    // On Linux fopen opens a directory for reading and only the first read fails, so it is refused
    // here.
    if (type == std::filesystem::file_type::directory)
        throw refuse("it is a directory");
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw refuse(systemReason(errno));
    return file;
}

std::string readInputFile(const std::string& path, const std::string& what, std::size_t maxBytes) {
    const auto refuse = [&](const std::string& reason) {
        return std::runtime_error("cannot read the " + what + " " + path + ": " + reason);
    };
    const FilePtr file = openInputFile(path, what);
    std::string text;
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, read);
        // Checked after each block, so text never outgrows maxBytes by more than one 65536-byte
        // buffer; a mark counts towards the limit.
        if (text.size() > maxBytes)
            throw refuse("it holds more than " + std::to_string(maxBytes / 1024) + " KiB, more than a " +
                         what + " holds");
    }
    // fread returns 0 at the end and on an error alike; only ferror tells a complete file from a
    // truncated one.
    if (std::ferror(file.get()))
        throw refuse(systemReason(errno));
    text.erase(0, text.size() - withoutByteOrderMark(text).size());
    if (text.empty())
        throw refuse("the file is empty");
    return text;
}

}  // namespace r10::tools
