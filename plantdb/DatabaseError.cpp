/*
 * Composes the text for what() once, at construction, while code, message and position stay
 * available separately.
 */
#include "plantdb/DatabaseError.h"

namespace plantdb {
namespace {

std::string describe(const std::string& code, const std::string& message, int line, int column) {
    std::string text = code.empty() ? message : code + ": " + message;
    if (line > 0) {
        text += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    }
    return text;
}

}  // namespace

DatabaseError::DatabaseError(std::string code, std::string message, int line, int column)
    : std::runtime_error(describe(code, message, line, column)),
      code_(std::move(code)),
      message_(std::move(message)),
      line_(line),
      column_(column) {}

}  // namespace plantdb
