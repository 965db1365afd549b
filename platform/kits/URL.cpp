/*
 * Splits an address into parts, joins the parts back into text and resolves a reference against a
 * base address. fromString checks the characters first, then cuts off the fragment, the query, the
 * scheme and the authority in that order, and the rest is the path. The order matters because a
 * query may itself hold ":" or "/", and a fragment may hold "?". resolving parses its reference
 * with fromString and takes the parts it lacks from this URL.
 */
#include "platform/kits/URL.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace kits {
namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// RFC 3986 unreserved, reserved and "%" for escapes; "[" and "]" are checked where they may stand.
bool isAddressCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Spaces, control characters and bytes outside ASCII must arrive as escapes, for example %20
    // for a space.
    if (u <= 0x20 || u >= 0x7f) return false;
    switch (c) {
        case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
            return false;
        default:
            return true;
    }
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool validScheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    return std::ranges::all_of(scheme, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Walks the segments between slashes and uses output as a stack: "/a/b/../c" pushes a and b, pops
// b, pushes c and gives "/a/c".
std::string removeDotSegments(std::string_view path) {
    std::vector<std::string_view> output;
    const bool absolute = path.starts_with('/');
    std::size_t start = absolute ? 1 : 0;
    bool trailingSlash = false;
    // The test is <= so that the empty segment after a final slash is pushed too: "/a/" gives "a"
    // and "", which join back to "/a/".
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto segment = path.substr(start, end - start);
        trailingSlash = false;
        if (segment == "..") {
            // A ".." with nothing left to pop is dropped, so "/../a" gives "/a".
            if (!output.empty()) output.pop_back();
            trailingSlash = true;
        } else if (segment == ".") {
            trailingSlash = true;
        } else {
            output.push_back(segment);
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (i > 0) result += '/';
        result += output[i];
    }
    // A path that ends in a dot segment names a folder: "/a/b/.." gives "/a/", not "/a".
    if (trailingSlash && !result.ends_with('/')) result += '/';
    return result;
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (std::ranges::count(text, '#') > 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isAddressCharacter(c)) return std::nullopt;
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return std::nullopt;
    }

    URL url;
    std::string_view rest = text;
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // A colon counts as the end of a scheme only before the first slash, so "a/b:c" stays a path.
    // With no slash, find gives npos, which is greater than any position.
    if (const auto colon = rest.find(':'); colon != std::string_view::npos && rest.find('/') > colon) {
        const auto scheme = rest.substr(0, colon);
        if (validScheme(scheme)) {
            url.scheme = lowered(scheme);
            rest = rest.substr(colon + 1);
        } else if (colon == 0) {
            return std::nullopt;
        }
    }
    if (rest.starts_with("//")) {
        url.hasAuthority = true;
        rest = rest.substr(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // The last "@" ends the user part, so "a@b@host" gives the user "a@b" and the host "host".
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            url.user = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
        }
        std::string_view hostPart = authority;
        std::string_view portPart;
        // A bracketed host holds colons of its own, so the port is looked for after the bracket:
        // "[::1]:8080" gives "[::1]" and 8080.
        if (authority.starts_with('[')) {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            hostPart = authority.substr(0, close + 1);
            const auto after = authority.substr(close + 1);
            if (!after.empty()) {
                if (!after.starts_with(':')) return std::nullopt;
                portPart = after.substr(1);
            }
        } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
            hostPart = authority.substr(0, colon);
            portPart = authority.substr(colon + 1);
        }
        if (hostPart.find_first_of("[]") != std::string_view::npos && !hostPart.starts_with('[')) return std::nullopt;
        // An empty port, as in "host:", is accepted and leaves port unset.
        if (!portPart.empty()) {
            int port = 0;
            const auto [end, error] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), port);
            // from_chars stops at the first character it cannot use: "80x" reads 80 but ends early
            // and is refused. A number too large for int sets error.
            if (error != std::errc() || end != portPart.data() + portPart.size() || port > 65535) return std::nullopt;
            url.port = port;
        }
        // Scheme and host ignore case and are stored in lower case; the path and query keep
        // theirs.
        url.host = lowered(hostPart);
    }
    // Brackets have a place only around the host, which is already cut off, so one left in the
    // path refuses the address.
    if (rest.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    if (url.query && url.query->find_first_of("[]") != std::string::npos) return std::nullopt;
    url.path = std::string(rest);
    return url;
}

std::string URL::absoluteString() const {
    std::string out;
    if (!scheme.empty()) out += scheme + ':';
    if (hasAuthority) {
        out += "//";
        if (!user.empty()) out += user + '@';
        out += hostAndPort();
    }
    out += path;
    // An empty query differs from an absent one: "/a?" keeps its "?" when written back.
    if (query) out += '?' + *query;
    if (fragment) out += '#' + *fragment;
    return out;
}

std::string URL::hostAndPort() const { return port ? host + ':' + std::to_string(*port) : host; }

std::optional<URL> URL::resolving(std::string_view reference) const {
    auto relative = fromString(reference);
    if (!relative) return std::nullopt;
    if (!relative->scheme.empty()) {
        relative->path = removeDotSegments(relative->path);
        return relative;
    }
    // Starting from the reference keeps its own query and fragment; the base fragment is never
    // carried over.
    URL target = *relative;
    target.scheme = scheme;
    if (relative->hasAuthority) {
        target.path = removeDotSegments(relative->path);
        return target;
    }
    target.hasAuthority = hasAuthority;
    target.user = user;
    target.host = host;
    target.port = port;
    // A reference such as "#top" or "?x=1" stays on the base path. The first also keeps the base
    // query, the second replaces it.
    if (relative->path.empty()) {
        target.path = path;
        if (!relative->query) target.query = query;
    } else if (relative->path.starts_with('/')) {
        target.path = removeDotSegments(relative->path);
    } else {
        const auto slash = path.rfind('/');
        // The reference takes the place of all that follows the last slash: base path "/a/b" with
        // "../c" gives "/a/../c", then "/c". A base with a host but no path counts as "/", so "x"
        // cannot run into the host name.
        const std::string directory = slash == std::string::npos ? (hasAuthority ? "/" : "") : path.substr(0, slash + 1);
        target.path = removeDotSegments(directory + relative->path);
    }
    return target;
}

}  // namespace kits
