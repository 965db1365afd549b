#include "App/Common/Extensions/QueryParameters.h"

#include <unicode/ustring.h>

#include <optional>

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Characters a URL may hold as they are (RFC 3986): unreserved, reserved and "%" of an escape.
bool isUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string_view::npos;
}

bool isWellFormed(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!isUrlCharacter(url[i])) return false;
        if (url[i] == '%' && (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))) return false;
    }
    return true;
}

// Whether `text` is well-formed UTF-8, as ICU judges it.
bool isValidUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_ZERO_ERROR || status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING;
}

// None when the escapes decode to bytes that are not UTF-8 text.
std::optional<std::string> percentDecoded(std::string_view part) {
    std::string decoded;
    decoded.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%') {
            decoded += char(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2]));
            i += 2;
        } else {
            decoded += part[i];
        }
    }
    if (!isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

}  // namespace

std::map<std::string, std::string> queryParameters(std::string_view url) {
    std::map<std::string, std::string> parameters;
    if (!isWellFormed(url)) return parameters;
    // The fragment goes first: a "?" inside it starts no query.
    const std::string_view beforeFragment = url.substr(0, url.find('#'));
    const auto question = beforeFragment.find('?');
    if (question == std::string_view::npos) return parameters;
    const std::string_view query = beforeFragment.substr(question + 1);
    if (query.empty()) return parameters;

    for (std::size_t start = 0; start <= query.size();) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view item = query.substr(start, end - start);
        const auto equals = item.find('=');
        const auto name = percentDecoded(item.substr(0, equals));
        // A value whose escapes are not UTF-8 is no value, as with an item without one.
        const auto value = equals == std::string_view::npos ? std::nullopt : percentDecoded(item.substr(equals + 1));
        if (name && value) {
            parameters[*name] = *value;
        } else if (name) {
            parameters.erase(*name);
        }
        start = end + 1;
    }
    return parameters;
}
