#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

using Bytes = std::vector<unsigned char>;

// Lower-case hexadecimal text of `bytes`.
std::string hexText(const Bytes& bytes);
// Random bytes from OpenSSL's generator.
Bytes randomBytes(std::size_t count);
// A random token as lower-case hexadecimal text of `bytes` random bytes.
std::string randomToken(std::size_t bytes = 32);
// A random decimal code of `digits` digits, leading zeros allowed.
std::string randomDigits(int digits);
// SHA-256: how tokens are kept, so that a copy of the store gives no one a session.
Bytes sha256(std::string_view text);
// HMAC-SHA-256 with `key`: how one-time codes are kept, since a code has too few values for a bare hash to hide it.
Bytes hmacSha256(const Bytes& key, std::string_view text);
// PBKDF2-HMAC-SHA256 of the password digest the client sends, with a per-account salt.
Bytes passwordHash(std::string_view password, const Bytes& salt);
// Compares in a time that does not depend on where the two differ.
bool sameBytes(const Bytes& a, const Bytes& b);

}  // namespace loopback
