#pragma once

#include <cstdint>
#include <string>

#include "Corvel/Auth/DeviceParameters.h"
#include "Corvel/Common/Json.h"

namespace corvel {

// The settings request: the sync date of the settings held (0 when none), the app's version text and the device.
struct GetGlobalSettingsParams {
    std::int64_t lastSyncDate = 0;
    std::string appVersion;
    DeviceParameters device;

    Json encode() const;
};

}  // namespace corvel
