/*
 * Runs the network service, the token handler and the logout service against a loopback server to
 * check how a refused access token is recovered. The fixture stores an outdated token pair and
 * makes the server demand another access token, so cart requests are refused until a refresh
 * succeeds. A burst of requests is sent at once, and the main loop then runs until every one has
 * ended. The tests judge the result by the server's record of requests, the keychain's content and
 * the number of logout events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "platform/kits/Keychain.h"
#include "platform/kits/UserDefaults.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/NetworkService.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "server/Server.h"

namespace {

using halden::Operation;

// The network service and the token handler together against the loopback server, whose access token has
// changed since the app stored its own: every authorised request meets a 401 first. Real time: the answers come
// from the server's threads.
class TokenRefreshOverNetworkTest : public ::testing::Test {
protected:
    static corvel::AuthTokens tokens(std::string access, std::string refresh) {
        return {.accessToken = std::move(access), .refreshToken = std::move(refresh), .accountId = "acc-1"};
    }

    void SetUp() override {
        // The handler itself sends its refresh through this same network service, so the two are
        // joined only after both exist.
        network->setTokenHandler(handler);
        kc->setAuthTokens(tokens("old-access", "old-refresh"));
        // Differs from the access token stored just above. That mismatch is what makes the first
        // attempt of a cart request fail with 401.
        server.requireAccessToken("new-access");
        server.setAnswer(Operation::getCart, nlohmann::json{{"items", nlohmann::json::array()}, {"totalPrice", 0}});
        logoutService->output.didLogout.asObservable().subscribe([this](rx::Unit) { ++logouts; }).disposed(bag);
    }

    // The destructor's body runs before the members are destroyed, so work still queued on the
    // main loop is dropped while the objects it may refer to exist.
    ~TokenRefreshOverNetworkTest() override { platform::RunLoop::main().discardPending(); }

    // Sends `count` cart requests at once and answers what each ended with: "ok" or the error's text.
    std::vector<std::string> storm(int count) {
        // The callbacks write to this local by reference, so the function has to wait for all
        // outcomes before it returns.
        std::vector<std::string> outcomes;
        for (int i = 0; i < count; ++i) {
            network->request({.operation = Operation::getCart})
                .subscribe([&outcomes](const corvel::Json&) { outcomes.push_back("ok"); },
                           [&outcomes](const rx::Error& error) { outcomes.push_back(error.description()); })
                .disposed(bag);
        }
        // Counts successes and errors alike. A request that never ended would leave the count
        // short and fail here, whatever the outcomes of the others.
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return outcomes.size() == std::size_t(count); }));
        return outcomes;
    }

    // Comes before the network service, whose initialiser asks it for its address and certificate.
    loopback::Server server;
    // The server's own certificate is passed as an extra authority, so the client can accept the
    // loopback connection.
    std::shared_ptr<halden::NetworkService> network = std::make_shared<halden::NetworkService>(
        server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()});
    // One keychain service is shared by the handler and the logout service. Tokens stored by a
    // refresh and tokens removed by a sign-out are therefore seen in the same place.
    std::shared_ptr<KeychainService> kc =
        KeychainService::create(KeychainService::Dependencies{std::make_shared<kits::InMemoryKeychain>()});
    std::shared_ptr<UserDefaultsService> ud =
        UserDefaultsService::create(UserDefaultsService::Dependencies{std::make_shared<kits::UserDefaults>()});
    std::shared_ptr<LogoutService> logoutService = LogoutService::create(LogoutService::Dependencies{
        .kc = kc,
        .ud = ud,
        .accountService =
            AccountServiceImpl::create({.accountAPI = std::make_shared<halden::AccountAPIGateway>(network), .ud = ud}),
        .cartService =
            CartServiceImpl::create(CartServiceImpl::Dependencies{std::make_shared<halden::CartAPIGateway>(network)}),
        .favoritesService = FavoritesServiceImpl::create(
            FavoritesServiceImpl::Dependencies{std::make_shared<halden::FavoritesAPIGateway>(network)})});
    std::shared_ptr<AuthService> handler =
        AuthService::create(AuthService::Dependencies{.authAPI = std::make_shared<halden::AuthAPIGateway>(network),
                                                      .kc = kc,
                                                      .settingService = nullptr,
                                                      .logoutServce = logoutService});
    int logouts = 0;
    rx::DisposeBag bag;
};

TEST_F(TokenRefreshOverNetworkTest, ManyRefusedRequestsShareOneRefresh) {
    // The access token handed out equals the one the server demands, so a request sent again with
    // it is accepted.
    server.setAnswer(Operation::updateAccessTokens,
                     nlohmann::json{{"accessToken", "new-access"}, {"refreshToken", "new-refresh"}, {"accountId", "acc-1"}});

    EXPECT_EQ(storm(6), std::vector<std::string>(6, "ok"));

    // Six requests were refused with the same old token, yet one refresh must serve them all. The
    // size is asserted before the first element is read.
    const auto refreshes = server.received(Operation::updateAccessTokens);
    ASSERT_EQ(refreshes.size(), 1u);
    // The refresh has to present the stored refresh token, not the expired access token.
    EXPECT_NE(refreshes[0].body.find("old-refresh"), std::string::npos);
    EXPECT_EQ(kc->authTokens()->accessToken, "new-access");
    EXPECT_EQ(kc->authTokens()->refreshToken, "new-refresh");
    EXPECT_EQ(logouts, 0);
    // Refused and repeated attempts are both in this list. Each must carry one of the two known
    // tokens, so none went out without authorisation.
    for (const auto& request : server.received(Operation::getCart)) {
        EXPECT_TRUE(request.authorization == "Bearer old-access" || request.authorization == "Bearer new-access");
    }
}

TEST_F(TokenRefreshOverNetworkTest, OnlyARefusedRefreshSignsOut) {
    struct Case {
        const char* name;
        loopback::Answer refreshAnswer;
        bool signsOut;
    };
    // Only a refusal of the refresh token itself ends the session. The portal's page comes with
    // status 200, so the status alone must not count as a successful refresh, nor the unreadable
    // body as a refusal.
    const std::vector<Case> cases = {
        {"an outage", {.status = 503, .body = ""}, false},
        {"a captive portal's page", {.status = 200, .body = "<html>Sign in to the Wi-Fi</html>", .contentType = "text/html"},
         false},
        {"the refresh token refused", loopback::Answer::json({{"message", "Token expired"}}, 401), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the tokens are set anew in each round, since the rounds share one
        // fixture and a sign-out removes the tokens.
        logouts = 0;
        kc->setAuthTokens(tokens("old-access", "old-refresh"));
        server.setAnswer(Operation::updateAccessTokens, c.refreshAnswer);

        const auto outcomes = storm(3);

        EXPECT_EQ(outcomes.size(), 3u);
        // A failed refresh must reach every waiting caller as an error; none may hang or report
        // success.
        for (const auto& outcome : outcomes) EXPECT_NE(outcome, "ok");
        // Three requests fail together, but the sign-out happens once.
        EXPECT_EQ(logouts, c.signsOut ? 1 : 0);
        EXPECT_EQ(kc->authTokens().has_value(), !c.signsOut);
    }
}

}  // namespace
