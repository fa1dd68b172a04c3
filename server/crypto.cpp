/*
 * Password hashing, random tokens and digests on libsodium. init() has to succeed before the rest
 * is used. The two password calls queue on one process-wide semaphore through HashSlot; the token
 * and tag functions use libsodium's fast unkeyed generic hash and do not wait for a slot.
 */
#include "crypto.h"

#include <sodium.h>

#include <semaphore>
#include <stdexcept>

namespace zs::crypto {

namespace {

// Two runs at once keep the hashing's peak near 128 MiB and both cores busy.
constexpr std::ptrdiff_t kHashSlots = 2;
std::counting_semaphore<kHashSlots> hashSlots(kHashSlots);

// Holds one slot for its scope, so the throw in hashPassword gives it back too. A copy would
// release the same slot twice.
class HashSlot {
public:
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;
};

}  // namespace

bool init() {
    // A repeated call yields 1, which also counts as success.
    return sodium_init() >= 0;
}

std::string hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The string carries its own salt and cost settings, so verifyPassword needs nothing else.
    return out;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    sodium_memzero(raw, sizeof raw);
    return hex;
}

std::string tokenDigest(std::string_view token) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    // The digest is raw bytes and may contain zeros, hence the explicit length.
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

std::string contentTag(std::string_view bytes) {
    // 16 bytes give 32 hex digits, 34 characters with the quotes.
    unsigned char out[16];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    char hex[sizeof out * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return std::string("\"") + hex + "\"";
}

}  // namespace zs::crypto
