#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Mask/CompileResult.h"

// Checks the brackets of a mask format and normalises its value blocks, so that callers may write slots in
// any order and mix kinds in one block. Every mask runs the four steps in order and joins the blocks.
class FormatSanitizer {
public:
    // Refuses a "[" inside an open "[" block and a "{" inside an open "{" block.
    static std::optional<CompilerError> validateBrackets(std::string_view formatString);
    static std::vector<std::string> splitIntoBlocks(std::string_view formatString);
    static std::vector<std::string> splitMixedBlocks(const std::vector<std::string>& blocks);
    static std::vector<std::string> sortValueBlocks(const std::vector<std::string>& blocks);

    // All four steps, the blocks joined.
    static CompileResult<std::string> sanitize(std::string_view formatString);
};
