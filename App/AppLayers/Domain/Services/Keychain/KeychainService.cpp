/*
 * Keeps the sign-in tokens as one JSON text under a single key. Failures don't reach the caller: a
 * failed write or removal is only logged, and a failed read looks the same as nothing stored.
 */
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"

#include "Corvel/Common/RecordText.h"
#include "platform/core/Log.h"
#include "platform/kits/Bundle.h"

std::shared_ptr<kits::Keychain> KeychainService::makeSecureKeychain(const std::filesystem::path& directory) {
    std::string service = kits::Bundle::main().bundleIdentifier.value_or("keychain");
    // Built before the return below moves `service` away.
    std::string label = service + " (storage)";
    return std::make_shared<kits::FileKeychain>(std::move(service), std::move(label), directory);
}

std::optional<corvel::AuthTokens> KeychainService::authTokens() const {
    const std::optional<std::string> text = dp.storage->get(authTokenKey);
    if (!text) return std::nullopt;
    return corvel::recordFromJsonText<corvel::AuthTokens>(*text);
}

void KeychainService::setAuthTokens(const std::optional<corvel::AuthTokens>& tokens) {
    // Signing out by passing none takes the same path as a direct removal, so no empty record is
    // stored.
    if (!tokens) return removeAuthTokens();
    // The error describes the failure only, never the value.
    if (auto error = dp.storage->set(authTokenKey, corvel::toJsonText(*tokens))) platform::log(error->description);
}

void KeychainService::removeAuthTokens() {
    if (auto error = dp.storage->remove(authTokenKey)) platform::log(error->description);
}
