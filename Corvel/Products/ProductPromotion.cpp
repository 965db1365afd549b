#include "Corvel/Products/ProductPromotion.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The whole text as a decimal integer: an optional sign, then ASCII digits only, within 64 bits.
std::optional<std::int64_t> wholeInteger(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // from_chars takes a minus sign but no plus sign.
    const std::string_view number = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// The server sends the end date either as a number or as a text of digits. A text that is not a whole number leaves
// the date out but keeps the promotion; any other kind of value than a whole number or a text fails it.
struct EndDateCodec {
    using Value = std::optional<std::int64_t>;
    static bool read(const Json& json, Value& out, ReadError& error) {
        if (json.is_string()) {
            out = wholeInteger(json.get_ref<const std::string&>());
            return true;
        }
        std::int64_t value = 0;
        if (!IntegerCodec::read(json, value, error)) return false;
        out = value;
        return true;
    }
    static bool write(const Value& value, Json& out, const WriteOptions&) {
        if (!value) return false;
        out = *value;
        return true;
    }
};

const auto& productPromotionMapping() {
    static const auto declaration = mapping<ProductPromotion>(           //
        field(&ProductPromotion::oldPrice, "oldPrice", strictOptional),  //
        field(&ProductPromotion::endDate, "endDate", strictOptional, EndDateCodec{}));
    return declaration;
}

}  // namespace

MappingResult<ProductPromotion> ProductPromotion::fromJson(const Json& object) {
    return productPromotionMapping().read(object);
}

Json ProductPromotion::toJson(const WriteOptions& options) const {
    return productPromotionMapping().write(*this, options);
}

}  // namespace corvel
