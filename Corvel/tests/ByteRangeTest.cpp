/*
 * Checks that a byte range is read from two spellings and written in two. Inside the program the
 * end of a range is the position after its last byte, while HTTP names the last byte itself, so
 * the cases centre on adding or taking away that one. Input that does not describe a usable range
 * must give no value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/ByteRange.h"

namespace {

using corvel::ByteRange;

// The word "bytes" decides how the end is read: with it the second number is the last byte,
// without it the number is already the end.
TEST(ByteRangeTest, ContentRangeInEitherSpelling) {
    struct Case {
        const char* name;
        std::string value;
        std::optional<ByteRange> expected;
    };
    // In "bytes 0-999/2500" the end becomes 999 + 1 = 1000. By the same step "bytes 0-2500/2500"
    // would end at 2501, past the total, and is refused. The step itself must not overflow: the
    // last byte 9223372036854775807 is the largest signed 64-bit value and has no successor.
    const std::vector<Case> cases = {
        {"HTTP counts the last byte", "bytes 0-999/2500", ByteRange{0, 1000, 2500}},
        {"HTTP last chunk", "bytes 2000-2499/2500", ByteRange{2000, 2500, 2500}},
        {"HTTP single byte", "bytes 7-7/8", ByteRange{7, 8, 8}},
        {"the download's own spelling", "15000000-30000000/40000000", ByteRange{15000000, 30000000, 40000000}},
        {"HTTP past the total", "bytes 0-2500/2500", std::nullopt},
        {"own spelling past the total", "1000-3000/2500", std::nullopt},
        {"HTTP last before first", "bytes 10-9/20", std::nullopt},
        {"empty own range", "10-10/20", std::nullopt},
        {"unknown size", "bytes 0-9/*", std::nullopt},
        {"unsatisfied", "bytes */2500", std::nullopt},
        {"another unit", "items 0-9/20", std::nullopt},
        {"sign", "bytes -1-9/20", std::nullopt},
        {"blanks", "bytes 0 - 9/20", std::nullopt},
        {"overflowing last byte", "bytes 0-9223372036854775807/9223372036854775807", std::nullopt},
        {"too large a number", "bytes 0-9/99999999999999999999", std::nullopt},
        {"no total", "bytes 0-9", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ByteRange::fromContentRange(c.value), c.expected);
    }
}

TEST(ByteRangeTest, RequestTextBecomesHttpsInclusiveHeader) {
    struct Case {
        const char* text;
        std::optional<std::string> header;
    };
    // Going out to HTTP the end loses one, so "2000-2001" holds a single byte and becomes
    // 2000-2000. "5-5" would hold none, which an inclusive header cannot express, so it gives no
    // range.
    const std::vector<Case> cases = {
        {"0-15000000", "bytes=0-14999999"},
        {"1000-2000", "bytes=1000-1999"},
        {"2000-2001", "bytes=2000-2000"},
        {"5-5", std::nullopt},
        {"6-5", std::nullopt},
        {"0-", std::nullopt},
        {"a-b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto range = ByteRange::fromRequestText(c.text);
        // The header is asked for only when the text gave a range; otherwise the case expects no
        // value.
        EXPECT_EQ(range ? std::optional(range->httpRangeHeader()) : std::nullopt, c.header);
    }
    // What the download records reads back as the same range.
    const ByteRange range{.start = 1000, .end = 2000, .total = 2500};
    // The program's own text keeps the exclusive end, so 2000 is written unchanged, and without
    // "bytes" it is read back unchanged.
    EXPECT_EQ(range.text(), "1000-2000/2500");
    EXPECT_EQ(ByteRange::fromContentRange(range.text()), range);
}

}  // namespace
