#pragma once

#include <optional>
#include <vector>

#include "Corvel/Account/Region.h"
#include "Corvel/Contact/Contact.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "Corvel/Setting/PDAModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

// The server's global settings (kept across restarts, feeding the text table) and the contacts.
class GlobalSettingsService {
public:
    virtual ~GlobalSettingsService() = default;

    // Reports the device and stores the settings that the server answers; no settings keep the held ones.
    virtual rx::Completable fetchGlobalSettings() = 0;
    virtual rx::Completable fetchContacts() = 0;
    // The text of the current settings' PDA id; fails with "No pda id" without settings.
    virtual rx::Single<corvel::PDAModel> fetchPDAText() = 0;

    // The regions of the current settings, in order; empty without settings.
    std::vector<corvel::Region> regions() const;
    static std::optional<std::vector<corvel::Region>> regions(const std::optional<corvel::GlobalSetting>& settings);

    const rx::BehaviorRelay<std::optional<corvel::GlobalSetting>> settingsRelay{std::nullopt};
    const rx::BehaviorRelay<std::optional<std::vector<corvel::Contact>>> contactsRelay{std::nullopt};
};
