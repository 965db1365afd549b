/*
 * Checks how a machine identifier becomes a readable model name, first through the overload that
 * takes its inputs as arguments, then through the one that reads the running process.
 */
#include <gtest/gtest.h>

#include "App/Common/Extensions/DeviceModel.h"

namespace {

TEST(DeviceModelTest, NamesModelsByMachineIdentifier) {
    struct Case {
        const char* name;
        const char* machine;
        std::optional<std::string> simulated;
        const char* expected;
    };
    // The simulated model counts only when the machine is "x86_64" or "i386": with "iPhone11,8"
    // the first gives "Simulator iPhone XR", yet "arm64" with the same value comes back unchanged.
    // Identifiers without a known name are passed through, after "Simulator " where that applies.
    const Case cases[] = {
        {"phone", "iPhone10,6", std::nullopt, "iPhone X"},
        {"tablet", "iPad6,11", std::nullopt, "iPad 5"},
        {"speaker", "AudioAccessory1,1", std::nullopt, "HomePod"},
        {"long name", "iPad8,7", std::nullopt, "iPad Pro (12.9-inch) (3rd generation)"},
        {"unknown model unchanged", "iPhone15,2", std::nullopt, "iPhone15,2"},
        {"case-sensitive", "iphone10,6", std::nullopt, "iphone10,6"},
        {"simulator of a known model", "x86_64", "iPhone11,8", "Simulator iPhone XR"},
        {"32-bit simulator", "i386", "iPod7,1", "Simulator iPod Touch 6"},
        {"simulator without the variable", "x86_64", std::nullopt, "Simulator iOS"},
        {"simulator of an unknown model", "x86_64", "iPhone99,1", "Simulator iPhone99,1"},
        {"other simulator identifier", "arm64", "iPhone11,8", "arm64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deviceModelName(c.machine, c.simulated), c.expected);
    }
}

TEST(DeviceModelTest, ProcessValueIsComputedOnce) {
    const std::string& first = deviceModelName();
    EXPECT_FALSE(first.empty());
    // Comparing addresses, not text, shows that both calls return a reference to one stored
    // string.
    EXPECT_EQ(&first, &deviceModelName());
}

}  // namespace
