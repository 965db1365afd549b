#include "App/AppLayers/Domain/Services/Auth/AuthService.h"

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/Common/CommonError.h"
#include "Halden/NetworkServiceError.h"

std::optional<std::string> AuthService::accessToken() {
    auto tokens = dp.kc->authTokens();
    if (!tokens) return std::nullopt;
    return std::move(tokens->accessToken);
}

rx::Completable AuthService::refreshAccessToken() {
    const std::optional<corvel::AuthTokens> tokens = dp.kc->authTokens();
    if (!tokens) return rx::Completable::error(CommonError::message("Не удалось обновить авторизационный токен"));
    return tokenRefreshService->refresh(tokens->refreshToken, dp.authAPI, dp.kc)
        .doOnError([weakSelf = weak_from_this()](const rx::Error& error) {
            if (auto self = weakSelf.lock()) self->logoutAfterFailedRefresh(error);
        });
}

void AuthService::storeAuthTokens(const corvel::AuthTokens& tokens) {
    dp.kc->setAuthTokens(tokens);
}

void AuthService::logoutAfterFailedRefresh(const rx::Error& error) {
    // Only the server's refusal of the refresh token (a 4xx answer) signs out. An outage, a gateway's page, a
    // time-out or a lost connection fails the waiting requests and keeps the tokens for the next try.
    const auto* networkError = error.as<halden::NetworkServiceError>();
    if (!networkError || networkError->errorCase() != halden::NetworkServiceError::Case::message) return;
    if (networkError->code() < 400 || networkError->code() > 499) return;
    // Every waiter of one refresh fails; the first signs out and the others find no tokens left.
    const auto& logout = dp.logoutServce;
    if (!logout->dp.kc->authTokens()) return;
    logout->logout();
    logout->output.didLogout.accept(rx::Unit{});
}
