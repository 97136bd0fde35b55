// Salted password hashes for login users and the password-protected role.
#pragma once

#include <string>

#include "plantdb/Value.h"

namespace plantdb {

struct PasswordHash {
    Blob salt;
    Blob hash;
    int iterations = 0;

    // A new random salt, PBKDF2-HMAC-SHA256.
    static PasswordHash make(const std::string& password);
    // Constant-time comparison of the derived key.
    bool matches(const std::string& password) const;
};

}  // namespace plantdb
