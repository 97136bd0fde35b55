/*
 * Finds the passwords and the default user name for the commands. A named file takes precedence
 * over the environment variable, and a file that fails raises an error instead of falling back to
 * it. readSecret() returns nothing when neither source is given, which the two password functions
 * turn into a UsageError naming both ways to supply one.
 */
#include "tools/r10/Secrets.h"

#include <QStringDecoder>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "tools/common/SecretFile.h"
#include "tools/r10/CommandLine.h"
#include "tools/r10/InputFile.h"

namespace r10::tools {
namespace {

// The bytes as the session and the plug-in read a password: UTF-8 text, so that every command turns the
// same bytes into the same password.
bool isUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Storing the result in a QString is what runs the conversion; hasError() has nothing to
    // report before that.
    const QString decoded =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

}  // namespace

std::optional<std::string> readSecret(const std::optional<std::string>& file,
                                      const char* environmentVariable) {
    if (file) {
        const std::string text = readInputFile(*file, "password file", kMaxSecretFileBytes);
        // Only the first line counts, or the whole text if it has no line break. "abc", CR LF and
        // more lines give "abc"; other blanks stay part of the password.
        std::string line = text.substr(0, text.find('\n'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            throw std::runtime_error("cannot read the password file " + *file + ": its first line is empty");
        if (!isUtf8(line))
            throw std::runtime_error("the password in the file " + *file + " is not UTF-8 text");
        // Only a warning: the password is still used.
        if (const auto warning = othersMayReadWarning(*file, "the password file"))
            std::cerr << "r10: " << *warning << '\n';
        return line;
    }
    // A variable set to nothing counts as not set.
    if (const char* value = std::getenv(environmentVariable); value != nullptr && *value != '\0') {
        if (!isUtf8(value))
            throw std::runtime_error(std::string("the password in ") + environmentVariable +
                                     " is not UTF-8 text");
        return std::string(value);
    }
    return std::nullopt;
}

std::string databasePassword(const std::optional<std::string>& file) {
    auto password = readSecret(file, "R10_DB_PASSWORD");
    if (!password)
        throw UsageError("no database password: set R10_DB_PASSWORD or use --password-file");
    return std::move(*password);
}

std::string rolePassword(const std::optional<std::string>& file) {
    auto password = readSecret(file, "R10_ROLE_PASSWORD");
    if (!password)
        throw UsageError("no role password: set R10_ROLE_PASSWORD or use --role-password-file");
    return std::move(*password);
}

std::string defaultUser() {
    const char* user = std::getenv("R10_DB_USER");
    // An empty variable falls back to R10 as well.
    return user != nullptr && *user != '\0' ? user : "R10";
}

}  // namespace r10::tools
