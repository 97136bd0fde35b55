// The statement that enables a password-protected role, built in the one form in which no password can
// change what it does: SET ROLE name IDENTIFIED BY "password", the password a quoted identifier. Every
// program that enables the plant's role builds it here.
#pragma once

#include <string>
#include <string_view>

namespace plantdb {

// role is a plain (unquoted) name such as QUIRA_USER. Throws std::invalid_argument for a role that is not
// a plain name, and for a password that a quoted identifier cannot hold: empty, or holding a double quote
// (it would end the identifier) or a NUL character. No message holds the password.
std::string setRoleStatement(std::string_view role, std::string_view password);

}  // namespace plantdb
