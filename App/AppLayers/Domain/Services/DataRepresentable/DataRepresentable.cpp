/*
 * Turns values into bytes and back: raw bytes pass through, text is checked as UTF-8 in both
 * directions, and the remaining types go through a JSON value written as CBOR. Unreadable input
 * gives an empty optional, not an exception.
 */
#include "App/AppLayers/Domain/Services/DataRepresentable/DataRepresentable.h"

#include <unicode/utf8.h>

namespace {

bool isValidUtf8(const std::uint8_t* bytes, std::size_t size) {
    const auto length = static_cast<std::int32_t>(size);
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT moves `i` past what it read and gives a negative code point for an ill-formed
        // sequence.
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

std::optional<Data> DataRepresentable<Data>::make(const Data& data) {
    if (data.bytes.empty()) return std::nullopt;
    return data;
}

std::optional<std::string> DataRepresentable<std::string>::make(const Data& data) {
    if (!isValidUtf8(data.bytes.data(), data.bytes.size())) return std::nullopt;
    return std::string(data.bytes.begin(), data.bytes.end());
}

std::optional<Data> DataRepresentable<std::string>::data(const std::string& value) {
    if (!isValidUtf8(reinterpret_cast<const std::uint8_t*>(value.data()), value.size())) return std::nullopt;
    return Data{.bytes = std::vector<std::uint8_t>(value.begin(), value.end())};
}

namespace data_representable_detail {

std::optional<nlohmann::json> decoded(const Data& data) {
    // Strict reading refuses bytes left over after the first value; with exceptions off, a failure
    // comes back as a discarded value.
    auto json = nlohmann::json::from_cbor(data.bytes, /*strict=*/true, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::optional<Data> encoded(const nlohmann::json& value) {
    return Data{.bytes = nlohmann::json::to_cbor(value)};
}

}  // namespace data_representable_detail
