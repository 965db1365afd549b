/*
 * Describes the device for sign-in requests and trims typed text.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Common/SignInDevice.h"

#include "App/Common/Extensions/BundleVersion.h"
#include "App/Common/Extensions/DeviceModel.h"
#include "platform/kits/Bundle.h"

corvel::DeviceParameters signInDevice() {
    const auto& bundle = kits::Bundle::main();
    return {.appInstanceId = appVersion(bundle) + "(" + buildNumber(bundle) + ")",
            .pushToken = std::nullopt,
            .platform = "IOS",
            .model = deviceModelName()};
}

std::string_view trimmedBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    // Blank or empty text stops here; using npos as the start of substr would throw.
    if (first == std::string_view::npos) return {};
    // For " ab " the first kept index is 1 and the last 2, so the length is 2 - 1 + 1 = 2. The
    // view points into the caller's text.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
