/*
 * Cuts a format into literal texts and placeholders in one scan from "%" to "%", and fills
 * placeholders by joining the pieces again. The pieces are views into the format, so its
 * characters must outlive them.
 */
#include "App/Common/Extensions/TextPlaceholders.h"

namespace {

bool isStringConversion(char c) { return c == '@' || c == 's'; }

// The length of the placeholder at the start of `rest` and the number it names (from 1, 0 for none), if one
// starts there.
std::optional<std::pair<std::size_t, std::size_t>> placeholderAt(std::string_view rest) {
    if (rest.size() < 2 || rest[0] != '%') return std::nullopt;
    if (isStringConversion(rest[1])) return std::pair<std::size_t, std::size_t>{2, 0};
    // Only one digit from 1 to 9 is read: "%2$@" has length 4 and number 2, while "%0$@" and
    // "%10$@" stay literal.
    if (rest.size() >= 4 && rest[1] >= '1' && rest[1] <= '9' && rest[2] == '$' && isStringConversion(rest[3]))
        return std::pair<std::size_t, std::size_t>{4, std::size_t(rest[1] - '0')};
    return std::nullopt;
}

}  // namespace

std::vector<TextPiece> textPieces(std::string_view format) {
    std::vector<TextPiece> pieces;
    std::size_t literalStart = 0;
    std::size_t nextArgument = 0;
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at)) {
        const auto placeholder = placeholderAt(format.substr(at));
        if (!placeholder) {
            // Only the "%" is stepped over and literalStart stays put, so "%%@" gives the literal
            // "%" and then a placeholder.
            ++at;
            continue;
        }
        if (at > literalStart) pieces.push_back({format.substr(literalStart, at - literalStart), std::nullopt});
        const auto [length, number] = *placeholder;
        // A numbered placeholder does not use up a turn: "%@ %1$@ %@" takes arguments 0, 0 and 1.
        pieces.push_back({format.substr(at, length), number == 0 ? nextArgument++ : number - 1});
        at += length;
        literalStart = at;
    }
    if (literalStart < format.size()) pieces.push_back({format.substr(literalStart), std::nullopt});
    return pieces;
}

std::string replacingPlaceholders(std::string_view format, std::string_view value) {
    std::string text;
    for (const auto& piece : textPieces(format)) text += piece.argument ? value : piece.text;
    return text;
}
