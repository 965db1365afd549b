#pragma once

#include <optional>
#include <string>

#include "Corvel/Auth/DeviceParameters.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body that starts a registration; the password is its digest, never the typed text.
struct StartRegistrationParams {
    std::string login;
    std::string firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> patronymic;
    std::string password;
    std::string regionId;
    DeviceParameters device;

    Json encode() const;
};

}  // namespace corvel
