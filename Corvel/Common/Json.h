#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Corvel/Common/Decimal.h"

namespace corvel {

// The JSON object model of every record. Serialise it with jsonText(), never with dump(): a record's writing holds
// its decimals as decimal nodes that only jsonText() prints as JSON numbers with their own digits.
using Json = nlohmann::json;

// Deeper nesting than any record has; deeper text is refused so that copying or printing a value never recurses
// without bound.
inline constexpr int maxJsonDepth = 128;

// None when the text is not one complete JSON value or nests deeper than maxJsonDepth.
std::optional<Json> parseJson(std::string_view text);

// Compact JSON text: no white space between tokens and no line breaks. Strings that are not valid UTF-8 have each
// broken sequence replaced by U+FFFD.
std::string jsonText(const Json& value);

// A decimal as a JSON number node: exact, whatever its number of digits. Not a number becomes null.
Json decimalJson(const Decimal& value);
// The decimal of a node made by decimalJson(); none for any other node.
std::optional<Decimal> decimalInJson(const Json& value);

// A short description of a value for a mapping failure: the text of a scalar (cut to a few dozen characters), or
// the kind and size of an object or array.
std::string describeJson(const Json& value);

// The value under `keyPath` in `object`: each "."-separated part but the last must name a member holding an object;
// a missing level or a null gives nullptr.
const Json* lookup(const Json& object, std::string_view keyPath);

// The member under `keyPath`, creating the objects on the way: "query.sort" and "query.conditions" share "query".
Json& slotFor(Json& object, std::string_view keyPath);

}  // namespace corvel
