/*
 * Lists the region ids of the settings held in the relay. The static overload keeps missing
 * settings (none) apart from settings without regions (an empty list); the member turns both into
 * an empty list.
 */
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"

std::vector<corvel::Region> GlobalSettingsService::regions() const {
    return regions(settingsRelay.value()).value_or(std::vector<corvel::Region>{});
}

std::optional<std::vector<corvel::Region>> GlobalSettingsService::regions(
    const std::optional<corvel::GlobalSetting>& settings) {
    if (!settings) return std::nullopt;
    std::vector<corvel::Region> regions;
    regions.reserve(settings->availableRegions.size());
    for (const corvel::SettingRegion& region : settings->availableRegions) regions.push_back(region.objectId);
    return regions;
}
