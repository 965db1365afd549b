#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kits {

// An address as the phone's URL type reads it. Parsing accepts what that type accepts: absolute addresses and
// relative references alike, but no empty text, no character outside the address alphabet (spaces, quotes,
// angle brackets, braces, backslashes, carets, back quotes, bars, control and non-ASCII characters), no
// percent sign without two hexadecimal digits and no second "#". Parts are kept as written (not decoded).
struct URL {
    std::string scheme{};    // lower case; empty for a relative reference
    std::string user{};      // user information before "@", when written
    std::string host{};      // lower case; brackets of an IPv6 literal kept
    std::optional<int> port{};
    std::string path{};
    std::optional<std::string> query{};
    std::optional<std::string> fragment{};
    bool hasAuthority = false;

    static std::optional<URL> fromString(std::string_view text);

    // The address written out again, scheme and host in lower case.
    std::string absoluteString() const;
    // "host" or "host:port", as the server's host setting is written.
    std::string hostAndPort() const;
    // `reference` read against this address, as a link on a page is read against the page's address.
    std::optional<URL> resolving(std::string_view reference) const;

    bool operator==(const URL&) const = default;
};

}  // namespace kits
