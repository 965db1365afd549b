/*
 * Turns titles, content types and ids into single path components. Titles and subtypes are
 * cleaned, which may give different inputs the same name, while ids are escaped byte by byte, so
 * that different ids keep different names.
 */
#include "App/AppLayers/Domain/Services/FileServices/FileNames.h"

#include <cstdio>
#include <vector>

namespace {

// Well under the 255 bytes a Linux file name may hold, with room for the extension.
constexpr std::size_t maxTitleBytes = 200;
// A title, the dot and an extension together take at most 241 bytes.
constexpr std::size_t maxExtensionBytes = 40;

// Replaces separators and NULs, and cuts at a character boundary to at most `maxBytes`.
std::string component(std::string_view text, std::size_t maxBytes) {
    std::string result;
    result.reserve(std::min(text.size(), maxBytes));
    for (const char c : text) result.push_back(c == '/' || c == '\0' ? '_' : c);
    if (result.size() > maxBytes) {
        // `result[cut]` is the first byte to be dropped. If a two-byte letter fills positions 199
        // and 200 and the limit is 200, the cut moves back to 199 and drops the whole letter.
        std::size_t cut = maxBytes;
        // Never cut inside a UTF-8 sequence: back up over continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80) --cut;
        result.resize(cut);
    }
    return result;
}

std::string extensionOf(std::string_view contentType) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (begin <= contentType.size()) {
        const auto slash = contentType.find('/', begin);
        const auto part = contentType.substr(begin, slash == std::string_view::npos ? slash : slash - begin);
        // Empty pieces are skipped; a type without a second piece, such as "pdf", gives no
        // extension.
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    return parts.size() < 2 ? std::string() : component(parts[1], maxExtensionBytes);
}

}  // namespace

std::string FileNames::documentFileName(std::string_view title, std::string_view contentType) {
    std::string name = component(title, maxTitleBytes);
    if (name.empty() || name == "." || name == "..") name = "document";
    if (const std::string extension = extensionOf(contentType); !extension.empty()) name += "." + extension;
    return name;
}

std::string FileNames::idComponent(std::string_view id) {
    std::string result;
    for (const char c : id) {
        // Unsigned, since a negative char would be widened and print as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '_') {
            result.push_back(c);
        } else {
            // Room for "%", two digits and the closing NUL: "/" becomes "%2F", and "%" itself
            // "%25".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            result += escaped;
        }
    }
    // A lone "%" stands for the empty id and clashes with no other, as an escaped byte takes three
    // characters.
    return result.empty() ? "%" : result;
}
