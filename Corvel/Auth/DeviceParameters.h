#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The device that goes with sign-in, registration and the settings request.
struct DeviceParameters {
    std::string appInstanceId;
    std::optional<std::string> pushToken;
    std::string platform;
    std::optional<std::string> model;

    Json encode() const;
};

}  // namespace corvel
