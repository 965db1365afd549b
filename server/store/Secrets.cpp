/*
 * Supplies random values, digests and a comparison for secrets, all on OpenSSL. Tokens and digit
 * codes both draw on randomBytes; the hashing functions return raw bytes, which hexText can turn
 * into text. An OpenSSL failure goes to platform::fatal, so callers get no error value to check.
 */
#include "server/store/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "platform/core/Fatal.h"

namespace loopback {
namespace {

// Enough to make guessing slow while a test's sign-in stays quick.
constexpr int passwordIterations = 20'000;

}  // namespace

Bytes randomBytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) platform::fatal("No random bytes from OpenSSL");
    return bytes;
}

std::string hexText(const Bytes& bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += hex[byte >> 4];
        text += hex[byte & 0xF];
    }
    return text;
}

std::string randomToken(std::size_t bytes) { return hexText(randomBytes(bytes)); }

std::string randomDigits(int digits) {
    std::string code;
    // 250 is the largest multiple of 10 below 256: rejecting above it keeps every digit equally likely.
    while (static_cast<int>(code.size()) < digits) {
        // A pass draws as many bytes as digits wanted; rejected ones leave the code short and the
        // loop draws again. Byte 137 gives '7', byte 253 is dropped.
        for (const unsigned char byte : randomBytes(static_cast<std::size_t>(digits))) {
            if (byte < 250 && static_cast<int>(code.size()) < digits) code += static_cast<char>('0' + byte % 10);
        }
    }
    return code;
}

Bytes sha256(std::string_view text) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        platform::fatal("SHA-256 failed");
    }
    // The buffer has room for OpenSSL's longest digest, so it is cut to the 32 bytes SHA-256
    // wrote.
    digest.resize(length);
    return digest;
}

Bytes hmacSha256(const Bytes& key, std::string_view text) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest.data(), &length)) {
        platform::fatal("HMAC-SHA-256 failed");
    }
    digest.resize(length);
    return digest;
}

// Changing the iteration count or the 32-byte length gives other bytes for the same password and
// salt, so hashes already stored would stop matching.
Bytes passwordHash(std::string_view password, const Bytes& salt) {
    Bytes hash(32);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), passwordIterations, EVP_sha256(),
                          static_cast<int>(hash.size()), hash.data()) != 1) {
        platform::fatal("PBKDF2 failed");
    }
    return hash;
}

bool sameBytes(const Bytes& a, const Bytes& b) {
    // Lengths are compared first because CRYPTO_memcmp reads a.size() bytes from both; its time
    // doesn't depend on where they differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace loopback
