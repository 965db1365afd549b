#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace uikit {
class UIView;
}

namespace render::testing {

// How far a snapshot may stray from its reference: font rendering differs slightly between machines.
struct ScreenshotTolerance {
    // A pixel differs when one of its channels is further off than this (0…255).
    int perChannel = 32;
    // The share of differing pixels allowed.
    double share = 0.002;
};

// Compares `window` painted at `scale` with the reference PNG `reference`. On a mismatch the actual image and a
// difference image (differing pixels in red over a faded copy) are written into the build folder's
// "screenshot-failures" and named in the failure. With VEDRA_RECORD_SCREENSHOTS=1 in the environment the
// snapshot is written as the new reference instead, and the comparison passes.
::testing::AssertionResult matchesReference(const uikit::UIView& window, const std::filesystem::path& reference,
                                            double scale = 1, ScreenshotTolerance tolerance = {});

// The reference `name` ("name.png" in the "screenshots" folder beside `sourceFile`).
std::filesystem::path referenceBeside(const char* sourceFile, const std::string& name);

}  // namespace render::testing

// Checks `window` against the reference "<name>.png" in the "screenshots" folder beside the test's source.
#define EXPECT_SCREENSHOT(window, name, ...) \
    EXPECT_TRUE(::render::testing::matchesReference(        \
        window, ::render::testing::referenceBeside(__FILE__, name) __VA_OPT__(, ) __VA_ARGS__))
