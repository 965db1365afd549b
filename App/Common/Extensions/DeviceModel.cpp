/*
 * Turns a hardware identifier into a model name by searching a fixed table. The overload with
 * parameters works only from its arguments, while the one without gathers them from the machine
 * and the environment and keeps the answer. Simulators take the same lookup, but with the
 * identifier of the device they imitate.
 */
#include "App/Common/Extensions/DeviceModel.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/kits/Bundle.h"

namespace {

// Rows are grouped by product, not sorted by identifier, so the lookup has to scan them. The size
// in the type must change with the rows: one row too many does not compile, while a size too large
// leaves empty pairs at the end, which an empty identifier would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 80> kModels{{
    {"iPod5,1", "iPod Touch 5"},
    {"iPod7,1", "iPod Touch 6"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4s"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5c"},
    {"iPhone5,4", "iPhone 5c"},
    {"iPhone6,1", "iPhone 5s"},
    {"iPhone6,2", "iPhone 5s"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone10,1", "iPhone 8"},
    {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"},
    {"iPhone10,5", "iPhone 8 Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,4", "iPhone XS Max"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,8", "iPhone XR"},
    {"iPad2,1", "iPad 2"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2"},
    {"iPad2,4", "iPad 2"},
    {"iPad3,1", "iPad 3"},
    {"iPad3,2", "iPad 3"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad6,11", "iPad 5"},
    {"iPad6,12", "iPad 5"},
    {"iPad7,5", "iPad 6"},
    {"iPad7,6", "iPad 6"},
    {"iPad2,5", "iPad Mini"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini"},
    {"iPad4,4", "iPad Mini 2"},
    {"iPad4,5", "iPad Mini 2"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"},
    {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4"},
    {"iPad5,2", "iPad Mini 4"},
    {"iPad6,3", "iPad Pro (9.7-inch)"},
    {"iPad6,4", "iPad Pro (9.7-inch)"},
    {"iPad6,7", "iPad Pro (12.9-inch)"},
    {"iPad6,8", "iPad Pro (12.9-inch)"},
    {"iPad7,1", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad7,2", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad7,3", "iPad Pro (10.5-inch)"},
    {"iPad7,4", "iPad Pro (10.5-inch)"},
    {"iPad8,1", "iPad Pro (11-inch)"},
    {"iPad8,2", "iPad Pro (11-inch)"},
    {"iPad8,3", "iPad Pro (11-inch)"},
    {"iPad8,4", "iPad Pro (11-inch)"},
    {"iPad8,5", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,6", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,7", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,8", "iPad Pro (12.9-inch) (3rd generation)"},
    {"AppleTV5,3", "Apple TV"},
    {"AppleTV6,2", "Apple TV 4K"},
    {"AudioAccessory1,1", "HomePod"},
}};

// The first matching row wins, so a second row with the same identifier would never be reached.
std::string modelOf(std::string_view identifier) {
    for (const auto& [machine, name] : kModels)
        if (machine == identifier) return std::string(name);
    return std::string(identifier);
}

}  // namespace

// "x86_64" with "iPhone10,3" gives "Simulator iPhone X". Without a simulator identifier the result
// is "Simulator iOS", because "iOS" is not in the table and comes back unchanged. For other
// machines the second argument is ignored.
std::string deviceModelName(std::string_view machineIdentifier,
                            const std::optional<std::string>& simulatorModelIdentifier) {
    if (machineIdentifier == "i386" || machineIdentifier == "x86_64")
        return "Simulator " + modelOf(simulatorModelIdentifier.value_or("iOS"));
    return modelOf(machineIdentifier);
}

// The name is worked out on the first call and kept for the process, so the reference stays valid
// and later changes to the environment have no effect. C++ makes this initialisation happen once
// even when threads call together.
const std::string& deviceModelName() {
    static const std::string name = [] {
        const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
        // getenv answers null for an unset variable, and a std::string must not be built from
        // null, hence the explicit empty optional.
        return deviceModelName(kits::machineIdentifier(),
                               simulated ? std::optional<std::string>(simulated) : std::nullopt);
    }();
    return name;
}
