/*
 * Looks texts up by key and falls back to the key itself, so a missing entry shows up as its key.
 * A replacement converts the server's table first and then swaps it in.
 */
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"

const std::shared_ptr<LocalizationService>& LocalizationService::shared() {
    static const auto instance = LocalizationService::create();
    return instance;
}

std::string LocalizationService::localized(std::string_view key) { return shared()->string(key); }

LocalizationService::Strings LocalizationService::convertFormatSpecifiers(
    const std::map<std::string, std::string>& table) {
    Strings converted;
    for (const auto& [key, value] : table) {
        std::string text = value;
        // The search resumes after the inserted "%@", so "%s of %s" becomes "%@ of %@".
        for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) text.replace(at, 2, "%@");
        // The source map is already sorted by key, so the end is always the right hint.
        converted.emplace_hint(converted.end(), key, std::move(text));
    }
    return converted;
}

std::string LocalizationService::string(std::string_view key) const {
    const auto entry = strings_.find(key);
    return entry != strings_.end() ? entry->second : std::string(key);
}

void LocalizationService::replaceStrings(const std::map<std::string, std::string>& uiMessages) {
    strings_ = convertFormatSpecifiers(uiMessages);
    // Fired after the swap, so listeners that look up a text get the new one.
    updated_.accept(rx::Unit{});
}
