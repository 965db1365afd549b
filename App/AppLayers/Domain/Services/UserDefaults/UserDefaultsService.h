#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Corvel/Account/Contract.h"
#include "Corvel/Account/Region.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "platform/kits/UserDefaults.h"

// The typed store over the app's user defaults: a fixed set of keys, records kept as compact JSON texts. Keeps
// nothing in memory: every read goes to the store, which all instances share.
class UserDefaultsService {
public:
    struct Dependencies {
        std::shared_ptr<kits::UserDefaults> ud;
    };

    enum class Keys { firstLaunch, currentRegion, settingsLastSyncTS, currentContract, globalSetting, files };
    static constexpr std::array allKeys{Keys::firstLaunch,     Keys::currentRegion, Keys::settingsLastSyncTS,
                                        Keys::currentContract, Keys::globalSetting, Keys::files};
    static std::string_view keyName(Keys key);

    static std::shared_ptr<UserDefaultsService> create(Dependencies dp) {
        return std::shared_ptr<UserDefaultsService>(new UserDefaultsService(std::move(dp)));
    }

    // Removes every key except "firstLaunch" and "globalSetting".
    void clearAll();

    // True when the key is absent or holds something other than a Boolean.
    bool firstLaunch() const;
    void setFirstLaunch(bool value);

    // Texts that do not read as the record give none and stay in place.
    std::optional<corvel::Region> currentRegion() const;
    // None removes the key.
    void setCurrentRegion(const std::optional<corvel::Region>& region);

    std::optional<corvel::Contract> currentContract() const;
    void setCurrentContract(const std::optional<corvel::Contract>& contract);

    std::optional<corvel::GlobalSetting> globalSetting() const;
    // None leaves the stored settings as they are.
    void saveGlobalSetting(const std::optional<corvel::GlobalSetting>& setting);

    // The JSON array text of the download records under "files", read and written by the file download, which
    // owns their record type. None removes the key.
    std::optional<std::string> filesJsonText() const;
    void setFilesJsonText(const std::optional<std::string>& text);

    const Dependencies dp;

protected:
    explicit UserDefaultsService(Dependencies dp) : dp(std::move(dp)) {}

private:
    std::optional<std::string> loggedText(Keys key) const;
    void store(Keys key, const std::optional<std::string>& text);
};
