#include "Corvel/Setting/GetGlobalSettingsParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto getGlobalSettingsEncoding = encoding<GetGlobalSettingsParams>(  //
    encoded(&GetGlobalSettingsParams::lastSyncDate, "lastSyncDate"),       //
    encoded(&GetGlobalSettingsParams::appVersion, "appVersion"),           //
    encoded(&GetGlobalSettingsParams::device, "device"));

}  // namespace

Json GetGlobalSettingsParams::encode() const {
    return getGlobalSettingsEncoding.encode(*this);
}

}  // namespace corvel
