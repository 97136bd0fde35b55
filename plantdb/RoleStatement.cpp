#include "plantdb/RoleStatement.h"

#include <stdexcept>

namespace plantdb {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isPlainName(std::string_view name) {
    if (name.empty() || !isLetter(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string setRoleStatement(std::string_view role, std::string_view password) {
    if (!isPlainName(role)) {
        throw std::invalid_argument("the role name \"" + std::string(role) + "\" is not a plain name");
    }
    if (password.empty()) {
        throw std::invalid_argument("the role password is empty");
    }
    if (password.find('"') != std::string_view::npos) {
        throw std::invalid_argument(
            "the role password contains a double quote, which the role statement cannot carry");
    }
    if (password.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(
            "the role password contains a NUL character, which the role statement cannot carry");
    }
    std::string statement = "SET ROLE ";
    statement += role;
    statement += " IDENTIFIED BY \"";
    statement += password;
    statement += '"';
    return statement;
}

}  // namespace plantdb
