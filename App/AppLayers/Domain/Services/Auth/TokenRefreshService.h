#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Auth/AuthTokens.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class AuthAPIGateway;
}
class KeychainService;

// Merges every refresh asked for while one server call runs into that call and its outcome. Lives on the main
// thread, where the gateway answers, so the waiting list needs no lock.
class TokenRefreshService : public std::enable_shared_from_this<TokenRefreshService> {
public:
    static std::shared_ptr<TokenRefreshService> create() {
        return std::shared_ptr<TokenRefreshService>(new TokenRefreshService());
    }

    // Success without a value, or the failure.
    using Completion = std::function<void(const std::optional<rx::Error>&)>;

    // Joins the waiting list when subscribed; the first waiter starts the server call. A waiter that goes away
    // stays in the list: the call runs to its end for the others.
    rx::Completable refresh(const std::string& refreshToken, std::shared_ptr<halden::AuthAPIGateway> authAPI,
                            std::weak_ptr<KeychainService> keychain);

    // Waiting completions, first waiter first; empty while idle.
    std::vector<Completion> results;
    // Keeps the running server call until the service goes.
    rx::DisposeBag bag;

protected:
    TokenRefreshService() = default;

private:
    void requestNewTokens(const std::string& refreshToken, const std::shared_ptr<halden::AuthAPIGateway>& authAPI,
                          const std::weak_ptr<KeychainService>& keychain);
    void completeWaitersWithSuccess();
    void failWaiters(const rx::Error& error);
};
