#include "App/Common/Extensions/QueryParameters.h"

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

std::string percentDecoded(std::string_view part) {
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
    return decoded;
}

}  // namespace

std::map<std::string, std::string> queryParameters(std::string_view url) {
    std::map<std::string, std::string> parameters;
    if (!isWellFormed(url)) return parameters;
    const auto question = url.find('?');
    if (question == std::string_view::npos) return parameters;
    std::string_view query = url.substr(question + 1);
    query = query.substr(0, query.find('#'));
    if (query.empty()) return parameters;

    for (std::size_t start = 0; start <= query.size();) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view item = query.substr(start, end - start);
        const auto equals = item.find('=');
        const std::string name = percentDecoded(item.substr(0, equals));
        if (equals == std::string_view::npos) {
            parameters.erase(name);
        } else {
            parameters[name] = percentDecoded(item.substr(equals + 1));
        }
        start = end + 1;
    }
    return parameters;
}
