// Salted password hashes for login users and the password-protected role. Each hash is stored with
// its PBKDF2 iteration count, so hashes made with an earlier, smaller count still verify after the
// default is raised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plantdb/Value.h"

namespace plantdb {

struct PasswordHash {
    // PBKDF2-HMAC-SHA256 as current guidance (OWASP) asks of it. Databases made before hold
    // hashes of 60,000 iterations, which keep their own count.
    static constexpr int kDefaultIterations = 600000;
    // A stored count beyond this is damage, not a hash: checking it would hold a login for minutes.
    static constexpr int kMaxIterations = 10000000;

    Blob salt;
    Blob hash;
    int iterations = 0;

    // A new random salt, PBKDF2-HMAC-SHA256 of kDefaultIterations.
    static PasswordHash make(const std::string& password);
    // Constant-time comparison of the derived key.
    bool matches(const std::string& password) const;

    // Whether password matches stored. Without a stored hash it is refused after the same work as a
    // stored hash of the default count, so the time a refusal takes does not tell whether the name
    // exists.
    static bool verify(const std::optional<PasswordHash>& stored, const std::string& password);

    // The PBKDF2 iterations this process has run, for a check of how much work a login does.
    static std::uint64_t iterationsRun();
};

}  // namespace plantdb
