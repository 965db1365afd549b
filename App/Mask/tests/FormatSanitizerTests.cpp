/*
 * Checks how a mask format string is normalised before it is compiled. The first test runs whole
 * formats through the sanitizer and expects either the rewritten string or a wrongFormat error.
 * The other two call its steps one by one: bracket validation, cutting into blocks, cutting blocks
 * of mixed kinds, and sorting inside value blocks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Mask/FormatSanitizer.h"

namespace {

using Blocks = std::vector<std::string>;

TEST(FormatSanitizer, SanitizedFormats) {
    struct Case {
        const char* name;
        std::string format;
        std::optional<std::string> sanitized;  // nothing: refused
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"value block inside a value block", "[0[0]]", std::nullopt},
        {"fixed block inside a fixed block", "{{0}}", std::nullopt},
        {"escaped opener inside an open block still fails", "[0\\[0]", std::nullopt},
        {"value block inside a fixed block passes", "{[0]}", "{[0]}"},
        {"stray closing brace stays a block of its own", "[999]{.}[99]}", "[999]{.}[99]}"},
        {"unclosed value block is dropped", "[00", ""},
        {"unclosed value block after a split loses its tail", "[00AA", "[00]"},
        {"escaped brackets stay", "\\[00\\]", "\\[00\\]"},
        {"mixed kinds are split", "[09-]", "[09][-]"},
        {"digits and letters", "[00AA]", "[00][AA]"},
        {"letter then optional digit", "[A9]", "[A][9]"},
        {"mandatory digit first", "[90]", "[09]"},
        {"mandatory digit first of many", "[99990]", "[09999]"},
        {"mandatory letter first", "[aA9]", "[Aa][9]"},
        {"mandatory alphanumeric first", "[-_]", "[_-]"},
        {"ellipsis sorts last", "[…0]", "[0…]"},
        {"custom characters sort with the rest", "[R0]", "[0R]"},
        {"phone", "{+7} ([000]) [000]-[00]-[00]", "{+7} ([000]) [000]-[00]-[00]"},
        {"amount", "[9999990]{.}[99]}", "[0999999]{.}[99]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompileResult<std::string> result = FormatSanitizer::sanitize(c.format);
        // Ends the test on a mismatch, because value() may be read only after success and error()
        // only after failure. The rows after a failing one are then not run.
        ASSERT_EQ(result.hasValue(), c.sanitized.has_value());
        if (c.sanitized) {
            EXPECT_EQ(result.value(), *c.sanitized);
        } else {
            EXPECT_EQ(result.error(), CompilerError::wrongFormat);
        }
    }
}

// Here nullopt means no complaint, the reverse of the table above. Nesting of different kinds,
// unclosed blocks, stray closers and escaped openers outside a block all get through this step.
TEST(FormatSanitizer, ValidationIgnoresWhatItDoesNotTest) {
    for (const char* format : {"{[0]}", "[{0}]", "[00", "]0}", "\\[\\[0]"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(FormatSanitizer::validateBrackets(format), std::nullopt);
    }
}

TEST(FormatSanitizer, Steps) {
    EXPECT_EQ(FormatSanitizer::splitIntoBlocks("{+7} ([000])"), (Blocks{"{+7}", " (", "[000]", ")"}));
    EXPECT_EQ(FormatSanitizer::splitIntoBlocks("\\\\[0]"), (Blocks{"\\\\", "[0]"}));
    // An escaped bracket does not end its block: "[0\]A]" is cut where the kind changes from digit
    // to letter, which gives "[0\]]" and "[A]".
    EXPECT_EQ(FormatSanitizer::splitMixedBlocks({"[00AA]", "-", "[0\\]A]"}),
              (Blocks{"[00]", "[AA]", "-", "[0\\]]", "[A]"}));
    EXPECT_EQ(FormatSanitizer::sortValueBlocks({"[90]", "{90}", "[-_]"}), (Blocks{"[09]", "{90}", "[_-]"}));
}

}  // namespace
