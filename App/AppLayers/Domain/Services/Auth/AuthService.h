#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Auth/TokenRefreshService.h"
#include "Corvel/Auth/AuthTokens.h"
#include "Halden/NetworkTokenHandler.h"
#include "platform/rx/DisposeBag.h"

class GlobalSettingsService;
class KeychainService;
class LogoutService;

// The token handler of the network service. Keeps no tokens: the keychain item is the only copy. A refresh that
// the server refuses with a 4xx answer signs the user out; any other failure keeps the tokens.
class AuthService final : public halden::NetworkTokenHandler, public std::enable_shared_from_this<AuthService> {
public:
    struct Dependencies {
        std::shared_ptr<halden::AuthAPIGateway> authAPI;
        std::shared_ptr<KeychainService> kc;
        std::shared_ptr<GlobalSettingsService> settingService;
        std::shared_ptr<LogoutService> logoutServce;
    };

    static std::shared_ptr<AuthService> create(Dependencies dp) {
        return std::shared_ptr<AuthService>(new AuthService(std::move(dp)));
    }

    // Read from the keychain on every call.
    std::optional<std::string> accessToken() override;
    // Fails at once when no tokens are stored; otherwise joins the one refresh under way.
    rx::Completable refreshAccessToken() override;

    // Stores tokens received from sign-in, registration or a refresh.
    void storeAuthTokens(const corvel::AuthTokens& tokens);

    const Dependencies dp;
    rx::DisposeBag bag;
    const std::shared_ptr<TokenRefreshService> tokenRefreshService;

protected:
    explicit AuthService(Dependencies dp) : dp(std::move(dp)), tokenRefreshService(TokenRefreshService::create()) {}

private:
    void logoutAfterFailedRefresh(const rx::Error& error);
};
