/*
 * Checks the role name and password first, then joins them into the statement text. Nothing is
 * escaped or altered: input that does not fit the form is refused with an exception.
 */
#include "plantdb/RoleStatement.h"

#include <algorithm>
#include <stdexcept>

#include "plantdb/dialect/parser/Lexical.h"

namespace plantdb {
namespace {

// The first character must be a letter, so an empty name or one starting with a digit fails; a
// space or quote fails in the scan.
bool isPlainName(std::string_view name) {
    return !name.empty() && dialect::isLetter(name.front()) &&
           std::all_of(name.begin(), name.end(), dialect::isNameCharacter);
}

}  // namespace

std::string setRoleStatement(std::string_view role, std::string_view password) {
    if (!isPlainName(role)) {
        throw std::invalid_argument("the role name \"" + std::string(role) + "\" is not a plain name");
    }
    if (password.empty()) {
        throw std::invalid_argument("the role password is empty");
    }
    // The error text names the problem but leaves the password out, since messages may end up in
    // logs.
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
