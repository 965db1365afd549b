/*
 * Checks how rangedFileAnswer turns a Range header into a status, a body and a Content-Range, by
 * calling it directly with a ten-byte file and an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/RangedFile.h"

namespace {

std::string header(const loopback::Answer& answer, const std::string& name) {
    for (const auto& [key, value] : answer.headers) {
        if (key == name) return value;
    }
    // Differs from an empty value, so a case can require that the header is absent.
    return "(none)";
}

TEST(RangedFileTest, AnEmptyFileHasNoSatisfiableRange) {
    for (const char* range : {"bytes=0-", "bytes=0-0", "bytes=-1"}) {
        SCOPED_TRACE(range);
        const auto answer = loopback::rangedFileAnswer("", range, "application/pdf");
        EXPECT_EQ(answer.status, 416);
        EXPECT_EQ(header(answer, "Content-Range"), "bytes */0");
    }
}

TEST(RangedFileTest, AnswersByHttpsRangeRules) {
    const std::string file = "0123456789";
    struct Case {
        const char* range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // Positions count from 0 and include both ends, so 8-20 is cut to 8-9 and gives two bytes,
    // while -3 starts at 10 - 3 = 7. A range that starts after the last byte, or asks for the last
    // 0 bytes, gets 416. One that is malformed, reversed or multiple is ignored and gets the whole
    // file with 200. Numbers too large for 64 bits follow the same rules.
    const std::vector<Case> cases = {
        {"bytes=0-3", 206, "0123", "bytes 0-3/10"},
        {"bytes=4-7", 206, "4567", "bytes 4-7/10"},
        {"bytes=8-20", 206, "89", "bytes 8-9/10"},
        {"bytes=9-9", 206, "9", "bytes 9-9/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=10-12", 416, "", "bytes */10"},
        {"", 200, file, "(none)"},
        {"bytes=0-1,4-5", 200, file, "(none)"},
        {"bytes=5-2", 200, file, "(none)"},
        {"items=0-3", 200, file, "(none)"},
        {"bytes=-0", 416, "", "bytes */10"},
        {"bytes=-20", 206, file, "bytes 0-9/10"},
        {"Bytes=2-3", 206, "23", "bytes 2-3/10"},
        {"bytes=0-99999999999999999999999", 206, file, "bytes 0-9/10"},
        {"bytes=99999999999999999999999-", 416, "", "bytes */10"},
        {"bytes=1-2-3", 200, file, "(none)"},
        {"bytes=abc-def", 200, file, "(none)"},
        {"bytes=1-x", 200, file, "(none)"},
        {"bytes=-", 200, file, "(none)"},
        {"bytes=", 200, file, "(none)"},
        {"bytes", 200, file, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const auto answer = loopback::rangedFileAnswer(file, c.range, "application/pdf");
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(header(answer, "Content-Range"), c.contentRange);
        EXPECT_EQ(header(answer, "Content-Lenght"), std::to_string(c.body.size()));
        EXPECT_EQ(answer.contentType, "application/pdf");
    }
}

}  // namespace
