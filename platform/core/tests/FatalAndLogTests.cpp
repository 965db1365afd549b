/*
 * Checks how fatal() ends the process and where log lines go: to stdout, to a capture in its
 * place, and to a watch alongside either.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Fatal.h"
#include "platform/core/Log.h"

namespace {

TEST(FatalDeathTest, PrintsTheMessageAndAborts) {
    // The statement runs in a child process, so the abort does not end the test run; the text is
    // matched against the child's stderr.
    EXPECT_DEATH(platform::fatal("not implemented"), "not implemented");
}

TEST(Log, WritesOneLinePerCallToStdout) {
    testing::internal::CaptureStdout();
    platform::log("💀 CartViewModel dead");
    platform::log("second");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "💀 CartViewModel dead\nsecond\n");
}

TEST(Log, CaptureCollectsLinesFromEveryThreadWhole) {
    platform::ScopedLogCapture capture;
    std::thread a([] { for (int i = 0; i < 50; ++i) platform::log("line from a"); });
    std::thread b([] { for (int i = 0; i < 50; ++i) platform::log("line from b"); });
    a.join();
    b.join();
    auto lines = capture.lines();
    // Two threads of 50 lines each make 100, and the exact comparison below would expose a line
    // mixed from both.
    ASSERT_EQ(lines.size(), 100u);
    for (const auto& line : lines) EXPECT_TRUE(line == "line from a" || line == "line from b") << line;
    EXPECT_TRUE(capture.contains("from b"));
}

TEST(Log, AWatchSeesEveryLineWhetherPrintedOrCapturedAndLinesStillGoWhereTheyWent) {
    // Declared outside the block so that it outlives the watch writing to it and can be checked
    // afterwards.
    std::vector<std::string> watched;
    {
        platform::ScopedLogWatch watch([&](std::string_view line) { watched.emplace_back(line); });
        testing::internal::CaptureStdout();
        platform::log("printed");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "printed\n");
        platform::ScopedLogCapture capture;
        platform::log("captured");
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"captured"});
    }
    platform::ScopedLogCapture after;
    platform::log("after the watch");
    // Two entries, not three, show that the watch was removed at the end of its block.
    EXPECT_EQ(watched, (std::vector<std::string>{"printed", "captured"}));
}

}  // namespace
