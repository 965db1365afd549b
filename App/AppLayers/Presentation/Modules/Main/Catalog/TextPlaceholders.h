#pragma once

#include <string>
#include <string_view>

// `format` with every "%@" replaced by `value`, as plain text: server texts are never used as printf formats.
inline std::string replacingPlaceholders(std::string format, std::string_view value) {
    constexpr std::string_view placeholder = "%@";
    for (auto at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, at + value.size()))
        format.replace(at, placeholder.size(), value);
    return format;
}
