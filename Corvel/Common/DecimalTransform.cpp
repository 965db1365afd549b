/*
 * Turns a JSON node into a decimal according to its type: booleans and signed integers convert
 * directly, while unsigned integers and doubles are first printed and then handed to
 * Decimal::parse. Null, objects and arrays give none.
 */
#include "Corvel/Common/DecimalTransform.h"

#include <charconv>

namespace corvel {

namespace {

template <class Number>
std::optional<Decimal> parseNumber(Number number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return Decimal::parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace

std::optional<Decimal> DecimalTransform::fromJson(const Json* value) const {
    if (value == nullptr) return std::nullopt;
    switch (value->type()) {
        case Json::value_t::boolean:
            return Decimal(value->get<bool>() ? 1 : 0);
        case Json::value_t::number_integer:
            return Decimal(value->get<std::int64_t>());
        // Goes through text because the upper half of this range, such as 18446744073709551615,
        // does not fit the std::int64_t constructor.
        case Json::value_t::number_unsigned:
            return parseNumber(value->get<std::uint64_t>());
        case Json::value_t::number_float:
            return parseNumber(value->get<double>());
        case Json::value_t::string:
            return Decimal::parse(value->get_ref<const std::string&>());
        case Json::value_t::binary:
            return decimalInJson(*value);
        default:
            return std::nullopt;
    }
}

}  // namespace corvel
