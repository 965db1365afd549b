/*
 * Encodes the device fields as one flat JSON object.
 */
#include "Corvel/Auth/DeviceParameters.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& deviceParametersEncoding() {
    // pushToken and model are std::optional but are listed like the others, so this table sets no
    // rule for absent values.
    static const auto declaration = encoding<DeviceParameters>(
        encoded(&DeviceParameters::appInstanceId, "appInstanceId"), encoded(&DeviceParameters::pushToken, "pushToken"),
        encoded(&DeviceParameters::platform, "platform"), encoded(&DeviceParameters::model, "model"));
    return declaration;
}

}  // namespace

Json DeviceParameters::encode() const {
    return deviceParametersEncoding().encode(*this);
}

}  // namespace corvel
