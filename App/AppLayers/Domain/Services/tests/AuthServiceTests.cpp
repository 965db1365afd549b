/*
 * Checks how the auth service renews tokens: waiters that ask while a call runs share it, and its
 * answer decides whether new tokens are stored, the user is logged out, or neither. The usual path
 * is that SetUp stores a token pair, a test queues an answer on the mock gateway, subscribes
 * waiters through refresh and then runs virtual time, which delivers the answer. Results are read
 * from the keychain, the logout counter and the list of outcomes. An expectation has to be set
 * before the refresh that uses it, and time has to run before the final checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/TestSupport/SignedInFixture.h"
#include "App/Common/CommonError.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/Log.h"

namespace {

using ::testing::Field;
using ::testing::Return;

class AuthServiceTest : public SignedInFixture {
protected:
    void SetUp() override {
        kc->setAuthTokens(tokens("old-access", "old-refresh"));
        // Counts didLogout events, so a test can tell a logout caused by a refresh from none, and
        // one from several.
        logoutService->output.didLogout.asObservable().subscribe([this](rx::Unit) { ++logouts; }).disposed(bag);
    }

    // Subscribes to a refresh; its outcome is written to `outcomes[index]` in the order it arrives.
    void refresh(std::vector<std::string>& order, const std::string& name) {
        // Appends "<name> done" or "<name> <error text>" to `order`. The name is copied but the
        // list is held by reference, so the list must outlive any callback; tests run time until
        // idle before their list goes out of scope.
        authService->refreshAccessToken()
            .subscribe([&order, name] { order.push_back(name + " done"); },
                       [&order, name](const rx::Error& error) { order.push_back(name + " " + error.description()); })
            .disposed(bag);
    }

    int logouts = 0;
    rx::DisposeBag bag;
};

TEST_F(AuthServiceTest, AccessTokenIsReadFromTheKeychainEveryTime) {
    EXPECT_EQ(authService->accessToken(), "old-access");
    // Changes the keychain behind the service's back: a copy cached in the service would still
    // give "old-access".
    kc->setAuthTokens(tokens("new-access", "new-refresh"));
    EXPECT_EQ(authService->accessToken(), "new-access");
    kc->removeAuthTokens();
    EXPECT_EQ(authService->accessToken(), std::nullopt);
}

TEST_F(AuthServiceTest, ThreeWaitersShareOneServerCall) {
    // WillOnce allows exactly one matching call, so a second request from another waiter would
    // fail the test.
    EXPECT_CALL(*authAPI, updateAccessTokens(Field(&corvel::UpdateAccessTokensParams::refreshToken, "old-refresh")))
        .WillOnce(Return(answerLater<corvel::AuthTokens>(tokens("new-access", "new-refresh"))));

    std::vector<std::string> order;
    platform::ScopedLogCapture log;
    refresh(order, "first");
    refresh(order, "second");
    refresh(order, "third");
    // One entry is kept for each waiter until the answer comes; the list must be empty again
    // afterwards.
    EXPECT_EQ(authService->tokenRefreshService->results.size(), 3u);
    EXPECT_TRUE(order.empty());

    time.runUntilIdle();

    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done", "third done"}));
    EXPECT_EQ(kc->authTokens()->accessToken, "new-access");
    EXPECT_EQ(kc->authTokens()->refreshToken, "new-refresh");
    EXPECT_TRUE(authService->tokenRefreshService->results.empty());
    EXPECT_EQ(logouts, 0);
    // The token values contain "access" or "refresh", so a log line that prints one fails here. So
    // does a line that merely uses either word.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("access"), std::string::npos) << line;
        EXPECT_EQ(line.find("refresh"), std::string::npos) << line;
    }
}

TEST_F(AuthServiceTest, LogoutRuleByErrorKind) {
    struct Case {
        const char* name;
        rx::Error error;
        bool logsOut;
    };
    // The 400 and 401 answers end the session, since the server refused the token itself. The 5xx
    // answers and the errors without a status say nothing about the token, so the session survives
    // them.
    const Case cases[] = {
        {"refusal of the refresh token", halden::NetworkServiceError::message("Unauthorized", 401), true},
        {"refusal as a bad request", halden::NetworkServiceError::message("Bad refresh token", 400), true},
        {"server outage", halden::NetworkServiceError::message("Server error 503", 503), false},
        {"server fault", halden::NetworkServiceError::message("Server error 500", 500), false},
        {"a gateway's page that does not read", halden::NetworkServiceError::text("refreshToken: missing"), false},
        {"time-out or TLS failure", halden::NetworkServiceError::message("SSL certificate problem"), false},
        {"no connection", halden::NetworkServiceError::noInternetConnection(), false},
        {"the app's own error", CommonError::message("broken"), false},
        {"any other error", rx::SequenceError{rx::SequenceError::Kind::noElements}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logouts = 0;
        // A case that logs out clears this state, so each pass fills it again; otherwise the next
        // case would start signed out.
        kc->setAuthTokens(tokens("old-access", "old-refresh"));
        ud->setCurrentRegion(corvel::Region{.id = "r1", .title = "Тула"});
        cartService->cartRelay.accept(corvel::Cart{});
        favoritesService->favoritesProductsIdsRelay.accept({"p1"});
        // Each pass adds a new expectation. gMock tries the newest first, so the used-up ones of
        // earlier passes do not get in the way.
        EXPECT_CALL(*authAPI, updateAccessTokens).WillOnce(Return(answerLater<corvel::AuthTokens>(c.error)));

        std::vector<std::string> order;
        refresh(order, "first");
        refresh(order, "second");
        refresh(order, "third");
        time.runUntilIdle();

        const std::string failure = c.error.description();
        EXPECT_EQ(order, (std::vector<std::string>{"first " + failure, "second " + failure, "third " + failure}));
        // Three waiters hear the failure, yet the logout is announced once.
        EXPECT_EQ(logouts, c.logsOut ? 1 : 0);
        EXPECT_EQ(kc->authTokens().has_value(), !c.logsOut);
        EXPECT_EQ(ud->currentRegion().has_value(), !c.logsOut);
        EXPECT_EQ(cartService->cartRelay.value().has_value(), !c.logsOut);
        EXPECT_EQ(favoritesService->favoritesProductsIdsRelay.value().empty(), c.logsOut);
    }
}

TEST_F(AuthServiceTest, RefreshWithNothingStoredFailsWithoutCallingTheServer) {
    kc->removeAuthTokens();
    std::vector<std::string> order;
    refresh(order, "refresh");
    time.runUntilIdle();
    // With no refresh token to send, the waiter gets the service's own error, and no logout is
    // announced.
    EXPECT_EQ(order, (std::vector<std::string>{"refresh Не удалось обновить авторизационный токен"}));
    EXPECT_EQ(logouts, 0);
}

TEST_F(AuthServiceTest, FailureAfterTheUserLoggedOutEmitsNoSecondLogout) {
    EXPECT_CALL(*authAPI, updateAccessTokens)
        .WillOnce(Return(answerLater<corvel::AuthTokens>(halden::NetworkServiceError::message("Unauthorized", 401))));
    std::vector<std::string> order;
    refresh(order, "refresh");
    // The profile signs out while the refresh runs.
    logoutService->logout();
    time.runUntilIdle();
    EXPECT_EQ(order.size(), 1u);
    // A 401 alone would announce a logout, but the session is already gone. Zero also shows that
    // logout() itself does not emit didLogout.
    EXPECT_EQ(logouts, 0);
}

TEST_F(AuthServiceTest, ARefreshAnsweredAfterTheUserLoggedOutStoresNothing) {
    struct Case {
        const char* name;
        // Who is signed in by the time the answer comes: nobody, or someone who signed in meanwhile.
        std::optional<corvel::AuthTokens> signedInMeanwhile;
    };
    const Case cases[] = {{"logged out", std::nullopt}, {"signed in again", tokens("other-access", "other-refresh")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logouts = 0;
        kc->setAuthTokens(tokens("old-access", "old-refresh"));
        EXPECT_CALL(*authAPI, updateAccessTokens)
            .WillOnce(Return(answerLater<corvel::AuthTokens>(tokens("new-access", "new-refresh"))));
        std::vector<std::string> order;
        refresh(order, "first");
        refresh(order, "second");
        // The profile signs out while the answer is on its way.
        logoutService->logout();
        // Set after the logout and before time runs, so the late answer finds tokens other than
        // the pair it was asked with and must not overwrite them.
        if (c.signedInMeanwhile) kc->setAuthTokens(*c.signedInMeanwhile);
        time.runUntilIdle();

        EXPECT_EQ(kc->authTokens().has_value(), c.signedInMeanwhile.has_value());
        if (c.signedInMeanwhile) {
            EXPECT_EQ(kc->authTokens()->accessToken, "other-access");
        }
        const std::string failure = "Не удалось обновить авторизационный токен";
        // The server answered with success, yet the waiters get an error because the new tokens
        // were dropped.
        EXPECT_EQ(order, (std::vector<std::string>{"first " + failure, "second " + failure}));
        EXPECT_EQ(logouts, 0) << "the sign-out was announced by the profile, not by the refresh";
        EXPECT_TRUE(authService->tokenRefreshService->results.empty());
    }
}

TEST_F(AuthServiceTest, RefreshAskedFromAWaitersCompletionStartsASecondCall) {
    EXPECT_CALL(*authAPI, updateAccessTokens(Field(&corvel::UpdateAccessTokensParams::refreshToken, "old-refresh")))
        .WillOnce(Return(answerLater<corvel::AuthTokens>(tokens("access-2", "refresh-2"))));
    // Matches only if the first answer was stored before its waiters were told: the nested refresh
    // has to read "refresh-2" from the keychain.
    EXPECT_CALL(*authAPI, updateAccessTokens(Field(&corvel::UpdateAccessTokensParams::refreshToken, "refresh-2")))
        .WillOnce(Return(answerLater<corvel::AuthTokens>(tokens("access-3", "refresh-3"))));

    std::vector<std::string> order;
    // Asks again from inside the completion callback, while the first call is still being wound
    // up. The new waiter must start its own call, not join the finished one.
    authService->refreshAccessToken()
        .subscribe([&] {
            order.push_back("first done");
            refresh(order, "second");
        })
        .disposed(bag);
    time.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_EQ(kc->authTokens()->accessToken, "access-3");
}

TEST_F(AuthServiceTest, AWaiterThatGoesAwayDoesNotStopTheCallForTheOthers) {
    EXPECT_CALL(*authAPI, updateAccessTokens)
        .WillOnce(Return(answerLater<corvel::AuthTokens>(tokens("new-access", "new-refresh"))));
    bool gone = false;
    // Kept out of the bag so the test can dispose it by hand. It is the first to ask, so the call
    // must not depend on its subscription.
    rx::Disposable leaving = authService->refreshAccessToken().subscribe([&] { gone = true; });
    std::vector<std::string> order;
    refresh(order, "staying");
    leaving.dispose();
    time.runUntilIdle();
    EXPECT_FALSE(gone);
    EXPECT_EQ(order, (std::vector<std::string>{"staying done"}));
    EXPECT_EQ(kc->authTokens()->accessToken, "new-access");
}

TEST_F(AuthServiceTest, StoresReceivedTokens) {
    authService->storeAuthTokens(tokens("signed-in", "r"));
    EXPECT_EQ(kc->authTokens()->accessToken, "signed-in");
}

}  // namespace
