#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Passwords leave the app only as the SHA-256 digest of their UTF-8 bytes, written as 64 lowercase
// hexadecimal digits; the server compares these texts.
std::string sha256(std::string_view text);
std::string sha256(std::span<const std::byte> data);
// Each byte as two lowercase hexadecimal digits, in order, without separators.
std::string hexString(std::span<const unsigned char> digest);
