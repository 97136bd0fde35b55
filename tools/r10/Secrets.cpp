#include "Secrets.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace r10::tools {

std::optional<std::string> readSecret(const std::optional<std::string>& file,
                                      const char* environmentVariable) {
    if (file) {
        std::ifstream in(*file);
        std::string line;
        if (!in || !std::getline(in, line))
            throw std::runtime_error("cannot read the password file " + *file);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    if (const char* value = std::getenv(environmentVariable); value != nullptr && *value != '\0') {
        return std::string(value);
    }
    return std::nullopt;
}

}  // namespace r10::tools
