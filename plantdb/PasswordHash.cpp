/*
 * Turns a password and a random salt into a key with PBKDF2. The salt and iteration count stay
 * beside the key, so a later check repeats the derivation and compares. Making and matching share
 * one derivation, which adds to a process-wide count of iterations.
 */
#include "plantdb/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <stdexcept>

namespace plantdb {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::atomic<std::uint64_t> iterationsRunSoFar{0};

Blob derive(const std::string& password, const Blob& salt, int iterations) {
    Blob key(kHashBytes);
    iterationsRunSoFar += static_cast<std::uint64_t>(iterations);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return key;
}

}  // namespace

PasswordHash PasswordHash::make(const std::string& password) {
    PasswordHash result;
    result.salt.resize(kSaltBytes);
    if (RAND_bytes(result.salt.data(), static_cast<int>(result.salt.size())) != 1) {
        throw std::runtime_error("no random salt available");
    }
    result.iterations = kDefaultIterations;
    result.hash = derive(password, result.salt, result.iterations);
    return result;
}

bool PasswordHash::matches(const std::string& password) const {
    // Comes before the derivation, so a damaged count costs no work. The size test also bounds the
    // comparison below, which reads hash.size() bytes of a 32-byte candidate; an empty hash would
    // otherwise match every password.
    if (iterations <= 0 || iterations > kMaxIterations || hash.size() != kHashBytes)
        return false;
    const Blob candidate = derive(password, salt, iterations);
    return CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) == 0;
}

bool PasswordHash::verify(const std::optional<PasswordHash>& stored, const std::string& password) {
    if (stored)
        return stored->matches(password);
    // The work of a stored hash, whose answer does not count: an unknown name is refused.
    static const PasswordHash dummy{Blob(kSaltBytes), Blob(kHashBytes), kDefaultIterations};
    // The dummy's count and 32-byte hash pass the guards in matches, so all 600,000 iterations
    // run.
    static_cast<void>(dummy.matches(password));
    return false;
}

std::uint64_t PasswordHash::iterationsRun() {
    return iterationsRunSoFar;
}

}  // namespace plantdb
