/*
 * Checks how NetworkService sends requests, maps failures to errors and renews tokens, by running
 * it against a local loopback server. A test first stages answers, faults or a required token on
 * the server, then sends an Endpoint through start() or perform(), which collect the result in a
 * shared slot while the main loop is pumped. Afterwards it compares that result with the requests
 * the server recorded and with the refresh count of the fake handler. Staging has to come before
 * the request, and nothing arrives unless the main loop is run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "Halden/NetworkService.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/DisposeBag.h"
#include "server/Server.h"

using namespace std::chrono_literals;
using halden::Endpoint;
using halden::NetworkService;
using halden::NetworkServiceError;
using halden::Operation;
using kits::TransportFailure;
using platform::runMainLoopUntil;
using loopback::Fault;

namespace {

// Hands out a token and, when asked to refresh, switches to the next one on a later turn of the main loop.
class FakeTokenHandler final : public halden::NetworkTokenHandler {
public:
    std::optional<std::string> token;
    std::string tokenAfterRefresh = "fresh";
    std::optional<rx::Error> refreshError;
    int refreshCount = 0;
    // While set, a refresh waits for finishHeldRefresh() instead of finishing on its own.
    bool holdRefresh = false;

    std::optional<std::string> accessToken() override { return token; }

    // The count goes up when the method is called, while the work below starts on subscription, so
    // refreshCount tells how often a refresh was asked for.
    rx::Completable refreshAccessToken() override {
        ++refreshCount;
        return rx::Completable::create([this](rx::CompletableObserver observer) {
            // The closure reads refreshError and tokenAfterRefresh when it runs, not when the
            // refresh is requested. On an error the old token stays in place. It holds a plain
            // pointer to the handler, which must therefore outlive a posted or held refresh.
            auto finish = [this, observer] {
                if (refreshError) return observer.onError(*refreshError);
                token = tokenAfterRefresh;
                observer.onCompleted();
            };
            if (holdRefresh) {
                heldRefresh = finish;
            } else {
                // Posting keeps the completion out of the subscribe call itself, so other refused
                // requests get a chance to join the refresh while it is pending.
                platform::RunLoop::main().post(finish);
            }
            return rx::Disposable();
        });
    }

    void finishHeldRefresh() {
        // Clearing the flag lets later refreshes finish on their own again.
        holdRefresh = false;
        // The slot is emptied before the closure runs, so a second call, or a call with no refresh
        // held, does nothing.
        if (auto finish = std::exchange(heldRefresh, nullptr)) finish();
    }

private:
    // There is room for one held refresh; another one started while holdRefresh is set replaces
    // it, and the first observer is then not notified.
    std::function<void()> heldRefresh;
};

using Outcome = std::variant<corvel::Json, rx::Error>;

class NetworkServiceTest : public ::testing::Test {
protected:
    // The order of these members matters: makeService() reads both server and handler, so they
    // must be built before network.
    loopback::Server server;
    std::shared_ptr<FakeTokenHandler> handler = std::make_shared<FakeTokenHandler>();
    std::shared_ptr<NetworkService> network = makeService(server.certificatePath());
    // Declared last and so destroyed first: the remaining subscriptions are disposed while the
    // service, the handler and the server still exist.
    rx::DisposeBag bag;

    // The time limit only guards against a hung test: a loaded machine with sanitizers may take seconds per request.
    std::shared_ptr<NetworkService> makeService(const std::string& caFile, std::chrono::milliseconds timeout = 60s) {
        auto service = std::make_shared<NetworkService>(server.endpointUrl(),
                                                        NetworkService::Options{.extraCaFile = caFile, .connectTimeout = 60s, .totalTimeout = timeout});
        service->setTokenHandler(handler);
        return service;
    }

    // Subscribes; the outcome lands in the returned slot on the main thread.
    std::shared_ptr<std::optional<Outcome>> start(Endpoint endpoint, NetworkService* service = nullptr) {
        // The callbacks share ownership of the slot, so a late result has a valid place to land
        // even if the caller has let go of it. An empty optional means no result yet. A null
        // service selects the fixture's own.
        auto slot = std::make_shared<std::optional<Outcome>>();
        (service ? service : network.get())
            ->request(std::move(endpoint))
            .subscribe(
                [slot](const corvel::Json& json) {
                    EXPECT_TRUE(platform::isMainThread());
                    *slot = json;
                },
                [slot](const rx::Error& error) {
                    EXPECT_TRUE(platform::isMainThread());
                    *slot = error;
                })
            .disposed(bag);
        // The subscription belongs to the bag, so dropping the slot does not cancel the request.
        return slot;
    }

    // Blocks the test by pumping the main loop until the slot is filled. If that never happens,
    // the test is marked as failed and a "no answer" error is returned, so the caller does not
    // read an empty optional.
    Outcome perform(Endpoint endpoint, NetworkService* service = nullptr) {
        auto slot = start(std::move(endpoint), service);
        EXPECT_TRUE(runMainLoopUntil([&] { return slot->has_value(); }));
        return slot->value_or(rx::Error(NetworkServiceError::text("no answer")));
    }

    // A JSON outcome or an error of another type records a failure without stopping the test, and
    // the placeholder returned lets the caller's remaining checks run.
    static NetworkServiceError networkError(const Outcome& outcome) {
        const auto* error = std::get_if<rx::Error>(&outcome);
        if (!error || !error->as<NetworkServiceError>()) {
            ADD_FAILURE() << "expected a NetworkServiceError";
            return NetworkServiceError::text("");
        }
        return *error->as<NetworkServiceError>();
    }
};

TEST_F(NetworkServiceTest, SendsTheBodyAsJsonAndAnswersTheJsonOfTheAnswer) {
    server.setAnswer(Operation::initPayment, corvel::Json{{"formUrl", "https://pay/1"}});
    handler->token = "t1";

    const auto outcome = perform({.operation = Operation::initPayment, .body = corvel::Json{{"orderId", "o1"}}});

    ASSERT_TRUE(std::holds_alternative<corvel::Json>(outcome));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(std::get<corvel::Json>(outcome), (corvel::Json{{"formUrl", "https://pay/1"}}));
    const auto received = server.received(Operation::initPayment);
    // A fatal check, since the lines below index the first element.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"orderId":"o1"})");
    EXPECT_EQ(received[0].authorization, "Bearer t1");
}

TEST_F(NetworkServiceTest, AnEmptyBodyAnswersNull) {
    // A 204 carries no body, and the service must report that as a JSON null rather than as a
    // parse error.
    server.setAnswer(Operation::blockAccount, loopback::Answer{.status = 204});
    const auto outcome = perform({.operation = Operation::blockAccount});
    ASSERT_TRUE(std::holds_alternative<corvel::Json>(outcome));
    EXPECT_TRUE(std::get<corvel::Json>(outcome).is_null());
}

TEST_F(NetworkServiceTest, EachFaultMapsToItsErrorCase) {
    struct Case {
        const char* name;
        Fault fault;
        NetworkServiceError::Case expectedCase;
        int expectedCode;
        std::string expectedDescription;
    };
    // An HTTP status keeps its number as the code, and its description is the server's text or,
    // lacking one, is built from the number: 409 gives "Server error 409". A body that cannot be
    // parsed gives the text case with code 0 and names the operation.
    const Case cases[] = {
        {"status with the server's text", Fault::httpStatus(500, "Склад закрыт"), NetworkServiceError::Case::message, 500,
         "Склад закрыт"},
        {"status without a text", Fault::httpStatus(409), NetworkServiceError::Case::message, 409, "Server error 409"},
        {"malformed body", Fault::malformedBody(), NetworkServiceError::Case::text, 0,
         "The answer of getCountry is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's server, so the loop relies on the previous fault being
        // used up by its one request.
        server.addFault(Operation::getCountry, c.fault);
        const auto error = networkError(perform({.operation = Operation::getCountry}));
        EXPECT_EQ(error.errorCase(), c.expectedCase);
        EXPECT_EQ(error.code(), c.expectedCode);
        EXPECT_EQ(error.description(), c.expectedDescription);
    }
}

// A person reads the text given for the failure's kind; libcurl's own text goes to the log only.
TEST_F(NetworkServiceTest, EachTransportFailureGivesTheTextOfItsKind) {
    struct Case {
        const char* name;
        std::function<void(loopback::Server&)> arrange;
        bool trusted;
        std::chrono::milliseconds timeout;
        std::string expectedText;
        // A fragment expected somewhere in the log, not the full message.
        std::string libraryText;
    };
    // Only the second case depends on the clock: the answer is held for 10 s against a limit of
    // 300 ms. The others get 60 s, so the staged failure comes long before the limit.
    const Case cases[] = {
        {"the server closes the connection mid-answer",
         [](loopback::Server& staged) { staged.addFault(Operation::getCountry, Fault::dropConnection()); }, true, 60s,
         "Соединение прервалось", "transfer closed"},
        {"no answer in time",
         [](loopback::Server& staged) { staged.addFault(Operation::getCountry, Fault::delayed(10s)); }, true, 300ms,
         "Сервер не ответил вовремя", "timed out"},
        {"the server is down", [](loopback::Server& staged) { staged.stop(); }, true, 60s, "Сервер недоступен",
         "connect"},
        {"the server's certificate is not trusted", [](loopback::Server&) {}, false, 60s, "Защищённое соединение не установлено",
         "certificate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own: a stopped server or a pending fault must not reach the next case.
        loopback::Server staged;
        // With a good answer in place, a request that escapes its intended failure succeeds, and
        // networkError() then reports it.
        staged.setAnswer(Operation::getCountry, corvel::Json{{"countryCode", "RU"}});
        auto service = std::make_shared<NetworkService>(
            staged.endpointUrl(), NetworkService::Options{.extraCaFile = c.trusted ? staged.certificatePath() : "",
                                                          .connectTimeout = 60s,
                                                          .totalTimeout = c.timeout});
        // Each kind has different wording, so a failure mapped to the wrong kind shows up in the
        // description check.
        service->setNoInternetConnectionMessage("Нет соединения с интернетом");
        service->setFailureMessage(TransportFailure::serverUnreachable, "Сервер недоступен");
        service->setFailureMessage(TransportFailure::connectionLost, "Соединение прервалось");
        service->setFailureMessage(TransportFailure::secureConnectionFailed, "Защищённое соединение не установлено");
        service->setFailureMessage(TransportFailure::timedOut, "Сервер не ответил вовремя");
        // Runs after the address and certificate path have been read, because one case stops the
        // server here.
        c.arrange(staged);
        // Must exist before the request starts in order to catch its log lines; a new capture per
        // case keeps the lines of earlier cases out.
        const platform::ScopedLogCapture log;

        const auto error = networkError(perform({.operation = Operation::getCountry}, service.get()));

        EXPECT_EQ(error.errorCase(), NetworkServiceError::Case::message);
        EXPECT_EQ(error.code(), NetworkServiceError::messageCode);
        EXPECT_EQ(error.description(), c.expectedText);
        EXPECT_TRUE(log.contains("getCountry")) << ::testing::PrintToString(log.lines());
        EXPECT_TRUE(log.contains(c.libraryText)) << ::testing::PrintToString(log.lines());
    }
}

TEST_F(NetworkServiceTest, A401RefreshesOnceAndRepeatsTheRequestWithTheNewToken) {
    server.setAnswer(Operation::getCart, corvel::Json{{"cartItem", corvel::Json::array()}});
    // Matches the handler's default tokenAfterRefresh, so "stale" is refused with 401, the refresh
    // installs "fresh", and the repeat is accepted.
    server.requireAccessToken("fresh");
    handler->token = "stale";

    const auto outcome = perform({.operation = Operation::getCart});

    EXPECT_TRUE(std::holds_alternative<corvel::Json>(outcome));
    EXPECT_EQ(handler->refreshCount, 1);
    const auto received = server.received(Operation::getCart);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].authorization, "Bearer stale");
    EXPECT_EQ(received[1].authorization, "Bearer fresh");
}

TEST_F(NetworkServiceTest, ARepeatedRequestIsNotRepeatedAgain) {
    // The refreshed token is refused too, so the second 401 must reach the caller instead of
    // starting another refresh. Without that limit the service would loop.
    server.requireAccessToken("never handed out");
    handler->token = "stale";

    const auto error = networkError(perform({.operation = Operation::getCart}));

    EXPECT_EQ(error.code(), 401);
    EXPECT_EQ(error.description(), "Unauthorized");
    EXPECT_EQ(handler->refreshCount, 1);
    EXPECT_EQ(server.received(Operation::getCart).size(), 2u);
}

TEST_F(NetworkServiceTest, TenConcurrent401sShareOneRefresh) {
    server.setAnswer(Operation::getProductInfo, corvel::Json{{"id", "p"}, {"title", "Кирпич"}});
    server.requireAccessToken("fresh");
    handler->token = "stale";
    std::vector<std::shared_ptr<std::optional<Outcome>>> slots;
    for (int i = 0; i < 10; ++i) {
        // start() is used rather than perform() so that all ten requests are under way before the
        // loop is pumped.
        slots.push_back(start({.operation = Operation::getProductInfo, .arguments = {{"id", std::to_string(i)}}}));
    }

    ASSERT_TRUE(runMainLoopUntil([&] {
        return std::ranges::all_of(slots, [](const auto& slot) { return slot->has_value(); });
    }));

    EXPECT_EQ(handler->refreshCount, 1);
    for (const auto& slot : slots) {
        // The streamed message is evaluated only when the check fails, so std::get does not throw
        // for a slot that holds JSON.
        EXPECT_TRUE(std::holds_alternative<corvel::Json>(**slot)) << std::get<rx::Error>(**slot).description();
    }
    // Ten requests refused with the stale token plus ten repeats with the fresh one.
    EXPECT_EQ(server.received(Operation::getProductInfo).size(), 20u);
}

TEST_F(NetworkServiceTest, AFailedRefreshFailsTheWaitingRequestsWithTheRefreshError) {
    server.requireAccessToken("fresh");
    handler->token = "stale";
    handler->refreshError = NetworkServiceError::message("Refresh token expired", 403);

    const auto outcome = perform({.operation = Operation::getCart});

    EXPECT_EQ(networkError(outcome), NetworkServiceError::message("Refresh token expired", 403));
    // A single request shows that nothing is repeated after the refresh fails.
    EXPECT_EQ(server.received(Operation::getCart).size(), 1u);
}

TEST_F(NetworkServiceTest, SignInCarriesNoTokenAndA401IsItsAnswer) {
    server.addFault(Operation::authorize, Fault::unauthorized());
    // A token is available, so the empty authorization checked below proves that sign-in leaves it
    // out on purpose.
    handler->token = "t1";

    const auto error = networkError(perform({.operation = Operation::authorize, .body = corvel::Json::object()}));

    EXPECT_EQ(error.code(), 401);
    EXPECT_EQ(handler->refreshCount, 0);
    const auto received = server.received(Operation::authorize);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].authorization, "");
}

TEST_F(NetworkServiceTest, WithoutATokenHandlerRequestsGoWithoutTokenAndA401Fails) {
    // Built directly because makeService() would attach the handler.
    auto bare = std::make_shared<NetworkService>(server.endpointUrl(),
                                                 NetworkService::Options{.extraCaFile = server.certificatePath()});
    server.addFault(Operation::getCart, Fault::unauthorized());
    EXPECT_EQ(networkError(perform({.operation = Operation::getCart}, bare.get())).code(), 401);
    EXPECT_EQ(server.received(Operation::getCart)[0].authorization, "");
}

TEST_F(NetworkServiceTest, DisposingTheSubscriptionAbortsTheRequest) {
    // The delay is long enough that the answer cannot arrive before the subscription is disposed.
    server.addFault(Operation::getCart, Fault::delayed(30s));
    bool answered = false;
    auto subscription = network->request({.operation = Operation::getCart})
                            .subscribe([&](const corvel::Json&) { answered = true; },
                                       [&](const rx::Error&) { answered = true; });
    // Waiting until the server has the request makes the disposal hit a transfer in progress
    // rather than one not yet sent.
    ASSERT_TRUE(runMainLoopUntil([&] { return server.receivedCount() == 1; }));

    subscription.dispose();

    EXPECT_TRUE(runMainLoopUntil([&] { return server.abandonedCount() == 1; }));
    // Runs whatever is still queued, so a callback delivered late would set answered before it is
    // checked.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(answered);
}

TEST_F(NetworkServiceTest, DisposingWhileWaitingForTheRefreshDropsOnlyThatRequest) {
    server.setAnswer(Operation::getCart, corvel::Json::object());
    server.requireAccessToken("fresh");
    handler->token = "stale";
    // Keeps the refresh pending, so one request can be disposed at exactly the point where both
    // are waiting for it.
    handler->holdRefresh = true;
    bool answered = false;
    auto dropped = network->request({.operation = Operation::getCart})
                       .subscribe([&](const corvel::Json&) { answered = true; }, [&](const rx::Error&) { answered = true; });
    auto kept = start({.operation = Operation::getCart});
    // Both refused with the stale token; the refresh one of them started waits.
    ASSERT_TRUE(runMainLoopUntil([&] { return handler->refreshCount == 1 && server.receivedCount() == 2; }));
    // The server may count the second request before its 401 has been handled on this side, so the
    // work already queued is run first.
    platform::RunLoop::main().runUntilIdle();

    // Has to precede finishHeldRefresh(), otherwise the request would no longer be waiting. The
    // other one must still be repeated and answered, even if the dropped one had started the
    // refresh.
    dropped.dispose();
    handler->finishHeldRefresh();

    ASSERT_TRUE(runMainLoopUntil([&] { return kept->has_value(); }));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(std::holds_alternative<corvel::Json>(**kept));
}

// Needs no server, hence no fixture. The DeathTest suffix makes GoogleTest run this suite before
// the ordinary ones.
TEST(NetworkServiceDeathTest, AnAddressThatDoesNotParseStopsTheProgram) {
    // The third address is well formed but uses http, and it must be refused like the other two.
    for (const char* address : {"https://bad host/api/", "not an address", "http://127.0.0.1/api/"}) {
        SCOPED_TRACE(address);
        // The constructor runs in a child process, so the loop goes on after each death; the text
        // is matched against what the child wrote to stderr.
        EXPECT_DEATH(NetworkService{address}, "Not a server address");
    }
}

}  // namespace
