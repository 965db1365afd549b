/*
 * Maps a selectable region to and from JSON with all three fields required. objectId is read as a
 * nested Region, so a region that fails there fails this entry, and with it the settings' required
 * region list.
 */
#include "Corvel/Setting/SettingRegion.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& settingRegionMapping() {
    static const auto declaration = mapping<SettingRegion>(     //
        field(&SettingRegion::objectId, "objectId", required),  //
        field(&SettingRegion::phone, "phone", required),        //
        field(&SettingRegion::timeOffset, "timeOffset", required));
    return declaration;
}

}  // namespace

MappingResult<SettingRegion> SettingRegion::fromJson(const Json& object) {
    return settingRegionMapping().read(object);
}

Json SettingRegion::toJson(const WriteOptions& options) const {
    return settingRegionMapping().write(*this, options);
}

}  // namespace corvel
