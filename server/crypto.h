#pragma once
// Password hashing (Argon2id) and bearer tokens. Tokens are only ever stored
// as hashes, so a copy of the database does not sign anybody in.
#include <string>
#include <string_view>

namespace zs::crypto {

bool init();
// Both take about 64 MiB for a moment; at most a few run at once across the
// process (the others wait their turn), so a crowd of sign-ins cannot
// exhaust memory.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);
// 256 random bits, hex-encoded.
std::string newToken();
// Fixed-size digest of a token, the only form kept on disk.
std::string tokenDigest(std::string_view token);

// A strong entity tag for BYTES: quoted, the same for the same bytes in any
// run, different as soon as one byte differs.
std::string contentTag(std::string_view bytes);

}  // namespace zs::crypto
