/*
 * Parses, prints and navigates JSON values, and carries decimals through the JSON model with their
 * own digits. decimalJson() stores a decimal's text as the bytes of a binary node with a subtype
 * of its own; decimalInJson() recognises that subtype and parses the text back, and append()
 * prints the result as a bare number. Parsing checks the nesting depth first, which bounds the
 * recursion of append() for parsed values. lookup() and slotFor() walk the same dotted key paths,
 * the first only reading and the second creating levels.
 */
#include "Corvel/Common/Json.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace corvel {

namespace {

// Tells the nodes made by decimalJson() from binary nodes of another origin, which must not be
// parsed as decimals.
constexpr Json::binary_t::subtype_type decimalSubtype = 0xDEC;

// Counts nesting outside strings; cheap next to the parse that follows.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that the quote in \" does not end the string; a
                // backslash at the very end just ends the loop.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the count below zero; that does no harm, because the parser
            // rejects the text at that closer.
            --depth;
        }
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
            }
            ++i;
            continue;
        }
        // A multi-byte sequence: copied when it is well-formed UTF-8, replaced by U+FFFD otherwise.
        std::size_t length = 0;
        // Bounds for the second byte only; later bytes range over 80 to BF. E0 needs at least A0
        // and F0 at least 90 to exclude overlong forms, ED stops at 9F to exclude surrogates, and
        // F4 stops at 8F to stay within U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only start overlong forms, so they, stray continuation bytes and F5 to
        // FF keep length 0 and count as invalid.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        // The size test guards the loop below: a sequence cut off by the end of the text is not
        // read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Steps over one byte only, so a valid character right after a bad lead byte survives;
            // a truncated E2 82 at the end gives two replacements.
            ++i;
        }
    }
    out += '"';
}

template <class Number>
void appendNumber(std::string& out, Number value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // `out` already holds earlier output; without this offset the "." of 0.5 in [0.5,37.0] would
    // keep 37 from getting its ".0".
    const std::size_t start = out.size();
    appendNumber(out, value);
    // Keeps a whole double recognisable as a floating-point number, as "37.0".
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void append(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            // nlohmann::json keeps members sorted by key, so the text follows that order and not
            // the order of insertion.
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                appendEscaped(out, key);
                out += ':';
                append(out, member);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                append(out, element);
            }
            out += ']';
            break;
        }
        case Json::value_t::string:
            appendEscaped(out, value.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            appendNumber(out, value.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            appendNumber(out, value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            appendDouble(out, value.get<double>());
            break;
        case Json::value_t::binary: {
            // JSON has no binary type, so a node that yields no decimal prints as null.
            const auto decimal = decimalInJson(value);
            out += decimal && !decimal->isNaN() ? decimal->toString() : "null";
            break;
        }
        case Json::value_t::null:
        case Json::value_t::discarded:
            out += "null";
            break;
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (!nestsWithin(text, maxJsonDepth)) return std::nullopt;
    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string jsonText(const Json& value) {
    std::string out;
    append(out, value);
    return out;
}

Json decimalJson(const Decimal& value) {
    if (value.isNaN()) return nullptr;
    const std::string text = value.toString();
    return Json::binary(Json::binary_t::container_type(text.begin(), text.end()), decimalSubtype);
}

std::optional<Decimal> decimalInJson(const Json& value) {
    if (!value.is_binary()) return std::nullopt;
    const auto& bytes = value.get_binary();
    if (!bytes.has_subtype() || bytes.subtype() != decimalSubtype) return std::nullopt;
    return Decimal::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string describeJson(const Json& value) {
    constexpr std::size_t longest = 40;
    switch (value.type()) {
        case Json::value_t::object:
            return "an object of " + std::to_string(value.size()) + " members";
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size()) + " elements";
        default: {
            // A string has its quotes and escapes here, and the limit counts bytes: with a
            // two-byte character at offsets 39 and 40, the cut moves back from 40 to 39.
            std::string text = jsonText(value);
            if (text.size() > longest) {
                // Cut before a character, never inside one: the text may reach an alert.
                std::size_t cut = longest;
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
                text = text.substr(0, cut) + "...";
            }
            return text;
        }
    }
}

// Takes one key per round: "query.sort" finds "query", then looks for "sort" inside it. The result
// points into `object`, so it must not outlive that member.
const Json* lookup(const Json& object, std::string_view keyPath) {
    const Json* current = &object;
    while (true) {
        if (!current->is_object()) return nullptr;
        const std::size_t dot = keyPath.find('.');
        // Without a further dot, `dot` is npos and substr gives the whole remaining path.
        const auto found = current->find(keyPath.substr(0, dot));
        if (found == current->end() || found->is_null()) return nullptr;
        if (dot == std::string_view::npos) return &*found;
        current = &*found;
        keyPath.remove_prefix(dot + 1);
    }
}

Json& slotFor(Json& object, std::string_view keyPath) {
    Json* current = &object;
    while (true) {
        // Covers both the null that operator[] has just inserted for a missing key and a scalar or
        // array already there, whose value is lost.
        if (!current->is_object()) *current = Json::object();
        const std::size_t dot = keyPath.find('.');
        Json& member = (*current)[std::string(keyPath.substr(0, dot))];
        // A newly created last member is still null here; the caller assigns it through the
        // reference.
        if (dot == std::string_view::npos) return member;
        current = &member;
        keyPath.remove_prefix(dot + 1);
    }
}

}  // namespace corvel
