#include "App/AppLayers/Domain/Services/Auth/TokenRefreshService.h"

#include <string>
#include <string_view>
#include <utility>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/Common/CommonError.h"
#include "Halden/Gateways/AuthAPIGateway.h"

namespace {

constexpr std::string_view signedOutMeanwhile = "Не удалось обновить авторизационный токен";

}  // namespace

rx::Completable TokenRefreshService::refresh(const std::string& refreshToken,
                                             std::shared_ptr<halden::AuthAPIGateway> authAPI,
                                             std::weak_ptr<KeychainService> keychain) {
    return rx::Completable::create([weakSelf = weak_from_this(), refreshToken, authAPI = std::move(authAPI),
                                    keychain = std::move(keychain)](rx::CompletableObserver observer) {
        auto self = weakSelf.lock();
        if (!self) {
            observer.onError(CommonError::noSelf());
            return rx::Disposable();
        }
        self->results.push_back([observer](const std::optional<rx::Error>& error) {
            if (error)
                observer.onError(*error);
            else
                observer.onCompleted();
        });
        if (self->results.size() == 1) self->requestNewTokens(refreshToken, authAPI, keychain);
        return rx::Disposable();
    });
}

void TokenRefreshService::requestNewTokens(const std::string& refreshToken,
                                           const std::shared_ptr<halden::AuthAPIGateway>& authAPI,
                                           const std::weak_ptr<KeychainService>& keychain) {
    // Only one call runs at a time, so the finished one can go.
    bag = rx::DisposeBag();
    authAPI->updateAccessTokens(corvel::UpdateAccessTokensParams{.refreshToken = refreshToken})
        .subscribe(
            [weakSelf = weak_from_this(), keychain, refreshToken](const corvel::AuthTokens& tokens) {
                // The answer belongs to the sign-in whose refresh token was sent. One that ended meanwhile (a logout,
                // perhaps followed by another sign-in) stays ended: nothing is stored, and the waiters, who asked
                // for that sign-in, fail.
                auto kc = keychain.lock();
                const auto stored = kc ? kc->authTokens() : std::nullopt;
                const bool signedInStill = stored && stored->refreshToken == refreshToken;
                if (signedInStill) kc->setAuthTokens(tokens);
                auto self = weakSelf.lock();
                if (!self) return;
                if (signedInStill || !kc) {
                    self->completeWaitersWithSuccess();
                } else {
                    self->failWaiters(CommonError::message(std::string(signedOutMeanwhile)));
                }
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (auto self = weakSelf.lock()) self->failWaiters(error);
            })
        .disposed(bag);
}

void TokenRefreshService::completeWaitersWithSuccess() {
    // Emptied first, so that a completion asking for another refresh starts a new call.
    const std::vector<Completion> waiters = std::exchange(results, {});
    for (const Completion& completion : waiters) completion(std::nullopt);
}

void TokenRefreshService::failWaiters(const rx::Error& error) {
    const std::vector<Completion> waiters = std::exchange(results, {});
    for (const Completion& completion : waiters) completion(error);
}
