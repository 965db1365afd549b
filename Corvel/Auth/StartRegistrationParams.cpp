/*
 * Encodes the registration body, with the personal fields side by side and the device as a nested
 * object.
 */
#include "Corvel/Auth/StartRegistrationParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& startRegistrationParamsEncoding() {
    // For the region just its id is sent, not a Region record; device is built by its own
    // encode().
    static const auto declaration = encoding<StartRegistrationParams>(
        encoded(&StartRegistrationParams::login, "login"), encoded(&StartRegistrationParams::firstName, "firstName"),
        encoded(&StartRegistrationParams::lastName, "lastName"),
        encoded(&StartRegistrationParams::patronymic, "patronymic"),
        encoded(&StartRegistrationParams::password, "password"),
        encoded(&StartRegistrationParams::regionId, "regionId"), encoded(&StartRegistrationParams::device, "device"));
    return declaration;
}

}  // namespace

Json StartRegistrationParams::encode() const {
    return startRegistrationParamsEncoding().encode(*this);
}

}  // namespace corvel
