/*
 * Builds the JSON body of the settings request. The table is an encoding rather than a mapping
 * because the parameters only go out, so there is no matching read.
 */
#include "Corvel/Setting/GetGlobalSettingsParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& getGlobalSettingsEncoding() {
    static const auto declaration = encoding<GetGlobalSettingsParams>(    //
        encoded(&GetGlobalSettingsParams::lastSyncDate, "lastSyncDate"),  //
        encoded(&GetGlobalSettingsParams::appVersion, "appVersion"),      //
        encoded(&GetGlobalSettingsParams::device, "device"));
    return declaration;
}

}  // namespace

Json GetGlobalSettingsParams::encode() const {
    return getGlobalSettingsEncoding().encode(*this);
}

}  // namespace corvel
