#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "Corvel/Auth/AuthTokens.h"
#include "platform/kits/Keychain.h"

// The one reader and writer of the stored sign-in tokens. The user counts as signed in exactly when they read.
// Keeps no copy: every read goes to the keychain, so all instances see one item.
class KeychainService {
public:
    struct Dependencies {
        std::shared_ptr<kits::Keychain> storage;
    };

    static constexpr std::string_view authTokenKey = "authToken";

    static std::shared_ptr<KeychainService> create(Dependencies dp) {
        return std::shared_ptr<KeychainService>(new KeychainService(std::move(dp)));
    }

    // The keychain of the "secureKeychain" registration: its service is the main bundle's identifier ("keychain"
    // without one), its label that service followed by " (storage)"; its file lives in `directory`.
    static std::shared_ptr<kits::Keychain> makeSecureKeychain(const std::filesystem::path& directory);

    // None when nothing is stored, the keychain fails, or the stored text does not read as tokens (the text is
    // then left in place).
    std::optional<corvel::AuthTokens> authTokens() const;
    // None removes the item.
    void setAuthTokens(const std::optional<corvel::AuthTokens>& tokens);
    void removeAuthTokens();

    const Dependencies dp;

protected:
    explicit KeychainService(Dependencies dp) : dp(std::move(dp)) {}
};
