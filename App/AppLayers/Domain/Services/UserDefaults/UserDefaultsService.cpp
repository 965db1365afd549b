/*
 * Translates between typed values and the texts in the user defaults. A getter fetches the text
 * under its key and parses it; a setter turns the record into JSON text and passes it to `store`,
 * which writes or removes the key and synchronizes. Only the first-launch flag bypasses the texts
 * and is kept as a Boolean.
 */
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"

#include "Corvel/Common/RecordText.h"
#include "platform/core/Log.h"

std::string_view UserDefaultsService::keyName(Keys key) {
    switch (key) {
    case Keys::firstLaunch: return "firstLaunch";
    case Keys::currentRegion: return "currentRegion";
    case Keys::settingsLastSyncTS: return "settingsLastSyncTS";
    case Keys::currentContract: return "currentContract";
    case Keys::globalSetting: return "globalSetting";
    case Keys::files: return "files";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new key lacks its case.
    return {};
}

void UserDefaultsService::clearAll() {
    for (Keys key : allKeys) {
        // Without the first key `firstLaunch()` would answer true again, since an absent flag
        // reads as true.
        if (key == Keys::firstLaunch || key == Keys::globalSetting) continue;
        dp.ud->removeObject(keyName(key));
    }
    // One synchronize after the loop covers the whole removal.
    dp.ud->synchronize();
}

bool UserDefaultsService::firstLaunch() const { return dp.ud->boolean(keyName(Keys::firstLaunch)).value_or(true); }

void UserDefaultsService::setFirstLaunch(bool value) {
    dp.ud->setBool(keyName(Keys::firstLaunch), value);
    dp.ud->synchronize();
}

std::optional<corvel::Region> UserDefaultsService::currentRegion() const {
    const auto text = loggedText(Keys::currentRegion);
    return text ? corvel::recordFromJsonText<corvel::Region>(*text) : std::nullopt;
}

void UserDefaultsService::setCurrentRegion(const std::optional<corvel::Region>& region) {
    store(Keys::currentRegion, region ? std::optional(corvel::toJsonText(*region)) : std::nullopt);
}

std::optional<corvel::Contract> UserDefaultsService::currentContract() const {
    const auto text = loggedText(Keys::currentContract);
    return text ? corvel::recordFromJsonText<corvel::Contract>(*text) : std::nullopt;
}

// None removes the key, as for the region.
void UserDefaultsService::setCurrentContract(const std::optional<corvel::Contract>& contract) {
    store(Keys::currentContract, contract ? std::optional(corvel::toJsonText(*contract)) : std::nullopt);
}

std::optional<corvel::GlobalSetting> UserDefaultsService::globalSetting() const {
    const auto text = dp.ud->string(keyName(Keys::globalSetting));
    return text ? corvel::recordFromJsonText<corvel::GlobalSetting>(*text) : std::nullopt;
}

void UserDefaultsService::saveGlobalSetting(const std::optional<corvel::GlobalSetting>& setting) {
    // `clearAll` spares this key too, so through these methods stored settings can be replaced but
    // not removed.
    if (setting) store(Keys::globalSetting, corvel::toJsonText(*setting));
}

std::optional<std::string> UserDefaultsService::filesJsonText() const { return dp.ud->string(keyName(Keys::files)); }

void UserDefaultsService::setFilesJsonText(const std::optional<std::string>& text) { store(Keys::files, text); }

// Logs the raw text before the caller parses it, so a text that does not read as a record still
// shows in the log. An absent key logs nothing.
std::optional<std::string> UserDefaultsService::loggedText(Keys key) const {
    auto text = dp.ud->string(keyName(key));
    if (text) platform::log(*text);
    return text;
}

// None means removal, not an empty text: an empty string is stored as a present value.
void UserDefaultsService::store(Keys key, const std::optional<std::string>& text) {
    if (text)
        dp.ud->setString(keyName(key), *text);
    else
        dp.ud->removeObject(keyName(key));
    dp.ud->synchronize();
}
