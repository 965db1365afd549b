/*
 * Brings a mask format into the shape the compiler expects. The brackets are checked first, and a
 * refused format goes no further. The text is then cut into blocks, value blocks that mix kinds of
 * slots are divided by kind, and the slots in each value block are sorted with mandatory ones
 * first. This order matters: sorting before dividing would shuffle slots of different kinds
 * together. Text outside value blocks passes through unchanged.
 */
#include "App/Mask/FormatSanitizer.h"

#include <algorithm>

#include "App/Mask/Characters.h"

namespace {

// The characters of `text` as views into it.
std::vector<std::string_view> charactersOf(std::string_view text) {
    const auto boundaries = characterBoundaries(text);
    std::vector<std::string_view> characters;
    characters.reserve(boundaries.size() - 1);
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        characters.push_back(text.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
    }
    return characters;
}

bool isAnyOf(std::string_view character, std::initializer_list<std::string_view> candidates) {
    return std::find(candidates.begin(), candidates.end(), character) != candidates.end();
}

}  // namespace

// Value and fixed blocks are tracked separately, so "[[" is refused by the value flag and "{{" by
// the fixed one.
std::optional<CompilerError> FormatSanitizer::validateBrackets(std::string_view formatString) {
    bool escape = false;
    bool valueOpen = false;
    bool fixedOpen = false;
    for (std::string_view c : charactersOf(formatString)) {
        if (c == "\\") {
            // Toggling lets a second backslash cancel the first, so the character after the pair
            // is not escaped.
            escape = !escape;
            continue;
        }
        if (c == "[") {
            if (valueOpen) return CompilerError::wrongFormat;
            valueOpen = !escape;
        } else if (c == "]") {
            if (!escape) valueOpen = false;
        } else if (c == "{") {
            if (fixedOpen) return CompilerError::wrongFormat;
            fixedOpen = !escape;
        } else if (c == "}") {
            if (!escape) fixedOpen = false;
        }
        escape = false;
    }
    return std::nullopt;
}

// Brackets stay with their block: "+7 [000]" gives "+7 " and "[000]". The pieces joined together
// give the input again.
std::vector<std::string> FormatSanitizer::splitIntoBlocks(std::string_view formatString) {
    std::vector<std::string> blocks;
    std::string block;
    bool escape = false;
    for (std::string_view c : charactersOf(formatString)) {
        if (!escape && c == "\\") {
            block += c;
            escape = true;
            continue;
        }
        // An opening bracket ends the free text before it. The empty check avoids an empty block
        // when the format starts with a bracket or two blocks touch.
        if (!escape && (c == "[" || c == "{") && !block.empty()) blocks.push_back(std::exchange(block, {}));
        block += c;
        if (!escape && (c == "]" || c == "}")) blocks.push_back(std::exchange(block, {}));
        escape = false;
    }
    if (!block.empty()) blocks.push_back(std::move(block));
    return blocks;
}

// "[00AA]" becomes "[00]" and "[AA]": the first "A" arrives while digits is set, so the buffer is
// closed and a new one starts with that "A".
std::vector<std::string> FormatSanitizer::splitMixedBlocks(const std::vector<std::string>& blocks) {
    std::vector<std::string> result;
    for (const std::string& block : blocks) {
        if (!block.starts_with("[")) {
            result.push_back(block);
            continue;
        }
        std::string buffer;
        // Which kinds of built-in slots the buffer holds.
        bool digits = false;
        bool letters = false;
        bool alphanumerics = false;
        auto startNewBuffer = [&](std::string_view c) {
            // The buffer carries its opening bracket already, so each piece comes out as a
            // complete block. The flags are cleared here and set again for the new character at
            // the end of the round.
            result.push_back(buffer + "]");
            buffer.assign(1, '[').append(c);
            digits = letters = alphanumerics = false;
        };
        for (std::string_view c : charactersOf(block)) {
            if (c == "[") {
                buffer += c;
            } else if (c == "]" && !buffer.ends_with("\\")) {
                result.push_back(buffer + "]");
                break;
            } else if (isAnyOf(c, {"0", "9"}) && (letters || alphanumerics)) {
                startNewBuffer(c);
            } else if (isAnyOf(c, {"A", "a"}) && (digits || alphanumerics)) {
                startNewBuffer(c);
            } else if (isAnyOf(c, {"-", "_"}) && (digits || letters)) {
                startNewBuffer(c);
            } else {
                // Custom notations and the ellipsis set none of the flags, so they stay in the
                // piece that is being filled.
                buffer += c;
            }
            digits = digits || isAnyOf(c, {"0", "9"});
            letters = letters || isAnyOf(c, {"A", "a"});
            alphanumerics = alphanumerics || isAnyOf(c, {"-", "_"});
        }
    }
    return result;
}

std::vector<std::string> FormatSanitizer::sortValueBlocks(const std::vector<std::string>& blocks) {
    std::vector<std::string> result;
    result.reserve(blocks.size());
    for (const std::string& block : blocks) {
        if (!block.starts_with("[")) {
            result.push_back(block);
            continue;
        }
        std::vector<std::string_view> characters = charactersOf(block);
        // The brackets are taken out before sorting because "[" and "]" lie between the capital
        // and small letters and would land among the slots.
        std::erase_if(characters, [](std::string_view c) { return c == "[" || c == "]"; });
        const bool builtInKinds = std::any_of(characters.begin(), characters.end(), [](std::string_view c) {
            return isAnyOf(c, {"0", "9", "a", "A"});
        });
        // Mandatory slots sort before optional ones: "0" before "9", "A" before "a". Alphanumeric slots borrow
        // the letters' order ("_" as "A", "-" as "a") to get the same.
        auto sortKey = [builtInKinds](std::string_view c) -> std::string_view {
            // By code point "-" comes before "_", which would put optional slots first. With the
            // borrowed keys "[--__]" becomes "[__--]".
            if (builtInKinds) return c;
            return c == "_" ? "A" : c == "-" ? "a" : c;
        };
        // UTF-8 byte order is the order of the characters' code points.
        std::sort(characters.begin(), characters.end(),
                  [&](std::string_view left, std::string_view right) { return sortKey(left) < sortKey(right); });
        std::string sorted = "[";
        for (std::string_view c : characters) sorted += c;
        sorted += "]";
        result.push_back(std::move(sorted));
    }
    return result;
}

// "+7 [9900AA]" is cut into "+7 " and "[9900AA]", divided into "[9900]" and "[AA]", sorted and
// joined to "+7 [0099][AA]".
CompileResult<std::string> FormatSanitizer::sanitize(std::string_view formatString) {
    if (auto error = validateBrackets(formatString)) return *error;
    std::string joined;
    for (const std::string& block : sortValueBlocks(splitMixedBlocks(splitIntoBlocks(formatString)))) joined += block;
    return joined;
}
