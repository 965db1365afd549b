#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

std::optional<std::string> OvroService::phoneUrl(std::string_view phone) {
    // What "[^\d+]" replaced by nothing leaves: \d is every decimal digit, not only the ASCII ones.
    std::string url = "tel://";
    const auto length = static_cast<int32_t>(phone.size());
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 character;
        U8_NEXT(phone.data(), index, length, character);
        if (character == '+' || (character >= 0 && u_isdigit(character))) url.append(phone.substr(start, index - start));
    }
    // An address holds ASCII only; a digit of another script leaves no valid one.
    if (std::ranges::any_of(url, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return std::nullopt;
    return url;
}

void OvroService::call(std::string_view phone) const {
    const auto url = phoneUrl(phone);
    if (!url || !dp.application->canOpenUrl(*url)) return;
    dp.application->open(*url, [](bool) {});
}
