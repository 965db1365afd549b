/*
 * Hashes bytes through OpenSSL's EVP interface and writes the digest as hexadecimal text. The text
 * overload only views its characters as bytes, so both overloads agree on the same bytes.
 */
#include "App/Common/Extensions/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "platform/core/Fatal.h"

std::string hexString(std::span<const unsigned char> digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // The high four bits come first and zeros are kept, so 0x0A gives "0a".
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::string sha256(std::span<const std::byte> data) {
    // The deleter frees the context on return; a null context is caught by the check below before
    // its first use.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    // SHA-256 is always built into libcrypto; a failure here means the process cannot hash at all.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
        platform::fatal("SHA-256 is not available");
    return hexString(digest);
}

std::string sha256(std::string_view text) { return sha256(std::as_bytes(std::span(text.data(), text.size()))); }
