/*
 * Checks how the store limits guessing of one-time codes and passwords, and how password
 * derivation behaves under load. The three confirmations by code are wrapped as `CodeFlow` values,
 * so one test body starts a session, reads the code from the store and answers it for each of them
 * in turn. Flows in one test share a server and its clock, which is why the loops move time on
 * before the next flow. Password tests call `authorize` directly, and the last fixture replaces
 * the store's hash function to count derivations or hold one up.
 */
#include <atomic>
#include <functional>
#include <future>

#include "server/store/SessionCodes.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

using namespace std::chrono_literals;

// What a call was answered with: 0 and no text when it succeeded, else the refusal's status and text.
struct Outcome {
    int status;
    std::string text;
};

// Works like `statusOf` but keeps the refusal's text too, for tests that check the wording. A
// status of -2 means an error of another type than the network service's, and -3 that no answer
// came in time.
template <class Call>
Outcome outcomeOf(const Call& call) {
    std::optional<Outcome> outcome;
    rx::DisposeBag bag;
    const auto onError = [&](const rx::Error& error) {
        const auto* network = error.as<halden::NetworkServiceError>();
        outcome = Outcome{network ? network->code() : -2, error.description()};
    };
    if constexpr (std::is_same_v<Call, rx::Completable>) {
        call.subscribe([&] { outcome = Outcome{0, ""}; }, onError).disposed(bag);
    } else {
        call.subscribe([&](const auto&) { outcome = Outcome{0, ""}; }, onError).disposed(bag);
    }
    EXPECT_TRUE(platform::runMainLoopUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(Outcome{-3, "no answer"});
}

// One of the confirmations by a one-time code, driven through its real routes.
struct CodeFlow {
    std::string name;
    // Where its codes go.
    std::string recipient;
    // The status of starting a session; sets `sessionId` when it started.
    std::function<int(std::string& sessionId)> start;
    // How sending `code` for the session was answered.
    std::function<Outcome(const std::string& sessionId, const std::string& code)> answer;
    // The status of sending `code` for the session.
    int end(const std::string& sessionId, const std::string& code) const { return answer(sessionId, code).status; }
};

class StoreGuessingTest : public StoreServerTest {
protected:
    // The e-mail change comes first: a restored password ends the sign-in it needs.
    std::vector<CodeFlow> codeFlows() {
        // The flows outlive this call, so their lambdas capture `registration`, `restore` and
        // `started` by value; capturing them by reference would leave them dangling.
        const corvel::StartRegistrationParams registration{.login = "+7 911 000-11-22",
                                                           .firstName = "Олег",
                                                           .lastName = std::nullopt,
                                                           .patronymic = std::nullopt,
                                                           .password = passwordDigest("Secret-123"),
                                                           .regionId = "reg-spb",
                                                           .device = {}};
        const corvel::Credentials restore{.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")};
        // Runs the start call to its end and writes `sessionId` only on success, so a refused
        // start leaves the caller's id as it was.
        const auto started = [](auto single, std::string& sessionId) {
            rx::DisposeBag bag;
            std::optional<int> done;
            single.subscribe(
                      [&](const corvel::SessionInfo& session) {
                          sessionId = session.sessionId;
                          done = 0;
                      },
                      [&](const rx::Error& error) {
                          const auto* network = error.as<halden::NetworkServiceError>();
                          done = network ? network->code() : -2;
                      })
                .disposed(bag);
            EXPECT_TRUE(platform::runMainLoopUntil([&] { return done.has_value(); }));
            return done.value_or(-3);
        };
        return {
            // Signed in anew for each call: the tests' waits outlast an access token.
            {"e-mail change", "ivan@new.example",
             [=, this](std::string& id) {
                 signInAs(client);
                 return started(client.account.startChangingAccountEmail({.newEmail = "ivan@new.example"}), id);
             },
             [this](const std::string& id, const std::string& code) {
                 signInAs(client);
                 return outcomeOf(client.account.endChangingAccountEmail({.sessionId = id, .verificationCode = code}));
             }},
            {"registration", "79110001122",
             [=, this](std::string& id) { return started(client.auth.startRegistration(registration), id); },
             [this](const std::string& id, const std::string& code) {
                 // This route takes the code as a number while the e-mail change takes the text,
                 // so the flow converts it and the tests can handle strings throughout.
                 return outcomeOf(client.auth.endRegistration({.sessionId = id, .verificationCode = std::stoll(code)}));
             }},
            {"password restore", std::string(demoPhone),
             [=, this](std::string& id) { return started(client.auth.startRestorePassword(restore), id); },
             [this](const std::string& id, const std::string& code) {
                 return outcomeOf(client.auth.endRestorePassword({.sessionId = id, .verificationCode = std::stoll(code)}));
             }},
        };
    }

    // Reads the code from the store itself, since nothing is really delivered to the recipient in
    // a test.
    std::string codeSentTo(const std::string& recipient) const { return server->store()->lastCode(recipient); }
    // Picks 9999 unless that is the right code, and 1111 then, so the result differs from `code`
    // in either case.
    static std::string wrong(const std::string& code) { return code == "9999" ? "1111" : "9999"; }
    // Moves the store's clock forward without sleeping; waits add up over a test.
    void wait(std::chrono::seconds seconds) { clock->setCurrentDate(clock->currentDate() + seconds); }
};

TEST_F(StoreGuessingTest, ANewCodeWaitsForTheResendTimeAndEndsTheOlderSession) {
    for (const auto& flow : codeFlows()) {
        SCOPED_TRACE(flow.name);
        std::string first;
        ASSERT_EQ(flow.start(first), 0);
        const std::string firstCode = codeSentTo(flow.recipient);
        // Stays empty through the refused start below and gets its id from the later one that
        // succeeds.
        std::string second;
        EXPECT_EQ(flow.start(second), 429) << "a new code before the resend time";
        // The refused start must not replace the code already sent, or the first session's holder
        // would be left with a dead one.
        EXPECT_EQ(codeSentTo(flow.recipient), firstCode);

        // Waiting exactly the resend time is enough; no extra second is needed.
        wait(std::chrono::seconds(codeResendSeconds));
        ASSERT_EQ(flow.start(second), 0);
        EXPECT_EQ(flow.end(first, firstCode), 404) << "the older session ends when a new one starts";
        EXPECT_EQ(flow.end(second, codeSentTo(flow.recipient)), 0);
        wait(std::chrono::seconds(codeResendSeconds));
    }
}

TEST_F(StoreGuessingTest, WrongCodesAreCountedAcrossSessionsAndCloseTheirAccountForAWhile) {
    for (const auto& flow : codeFlows()) {
        SCOPED_TRACE(flow.name);
        std::string session;
        ASSERT_EQ(flow.start(session), 0);
        std::string code = codeSentTo(flow.recipient);
        EXPECT_EQ(flow.end(session, wrong(code)), 400);
        EXPECT_EQ(flow.end(session, wrong(code)), 400);
        // The third wrong code uses up the session's tries, so it is answered 410 where the first
        // two got 400.
        EXPECT_EQ(flow.end(session, wrong(code)), 410);

        // A new session brings no new tries: the fifth wrong code closes the account and the address.
        wait(std::chrono::seconds(codeResendSeconds));
        ASSERT_EQ(flow.start(session), 0);
        code = codeSentTo(flow.recipient);
        EXPECT_EQ(flow.end(session, wrong(code)), 400);
        // This is the fifth wrong code: three in the first session and two here. It is still
        // answered 400 itself; the closure shows from the next request on.
        EXPECT_EQ(flow.end(session, wrong(code)), 400);
        EXPECT_EQ(flow.end(session, code), 429) << "even the right code waits";
        std::string another;
        EXPECT_EQ(flow.start(another), 429) << "and no new code goes out meanwhile";

        // The session outlives the closure. It has spent two of its three tries, so the right code
        // still completes it after the minute.
        wait(1min);
        EXPECT_EQ(flow.end(session, code), 0);
        wait(std::chrono::seconds(codeResendSeconds));
    }
}

TEST_F(StoreGuessingTest, OnceTheTriesRunOutEveryCodeIsToldSoAndWhenANewCodeMayBeAskedFor) {
    for (const auto& flow : codeFlows()) {
        SCOPED_TRACE(flow.name);
        std::string session;
        ASSERT_EQ(flow.start(session), 0);
        const std::string code = codeSentTo(flow.recipient);
        // Leaves one try, which the first step below spends.
        for (int i = 0; i < codeTries - 1; ++i) EXPECT_EQ(flow.end(session, wrong(code)), 400);
        // Starts the countdown away from a round value: with a resend time of 60 seconds, 15
        // seconds gone leaves the 45 that the first two steps expect.
        wait(15s);
        // `after` is counted from the previous step, not from the start of the session.
        struct Step {
            const char* name;
            std::chrono::seconds after;
            std::string code;
            Outcome expected;
        };
        // Time since the session started runs 15, 15, 45 and 60 seconds, so the remaining wait
        // reads 45, 45, 15 and then disappears from the text. The last step adds a whole code
        // lifetime, and expiry then takes precedence over the spent tries.
        const std::vector<Step> steps{
            {"the last wrong code", 0s, wrong(code), {410, "Попытки исчерпаны, запросите новый код через 45 сек."}},
            {"the right code then", 0s, code, {410, "Попытки исчерпаны, запросите новый код через 45 сек."}},
            {"a wrong code later", 30s, wrong(code), {410, "Попытки исчерпаны, запросите новый код через 15 сек."}},
            {"the right code once a new one may be asked for", 15s, code, {410, "Попытки исчерпаны, запросите новый код"}},
            {"the right code once the session expired", std::chrono::seconds(codeLifetimeSeconds), code,
             {410, "Срок действия кода истёк, запросите новый"}},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            wait(step.after);
            const auto outcome = flow.answer(session, step.code);
            EXPECT_EQ(outcome.status, step.expected.status);
            EXPECT_EQ(outcome.text, step.expected.text);
        }
        // The session is reported as expired once, by the last step; after that answer it is no
        // longer found.
        EXPECT_EQ(flow.end(session, code), 404) << "an expired session ends";
        ASSERT_EQ(flow.start(session), 0);
        EXPECT_EQ(flow.end(session, codeSentTo(flow.recipient)), 0);
        wait(std::chrono::seconds(codeResendSeconds));
    }
}

TEST_F(StoreGuessingTest, ARefusedGuessTellsThePersonHowLongToWait) {
    auto flows = codeFlows();
    // Picked by position: the password restore has to stay third in `codeFlows`.
    const auto& restore = flows[2];
    std::string session;
    ASSERT_EQ(restore.start(session), 0);
    EXPECT_EQ(refusalOf(client.auth.startRestorePassword(
                  {.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")})),
              "Новый код можно запросить через 1 мин.");
    // Spends the first session's three tries. The answers are ignored here because the tests above
    // check them.
    for (int i = 0; i < 3; ++i) restore.end(session, wrong(codeSentTo(restore.recipient)));
    wait(1min);
    ASSERT_EQ(restore.start(session), 0);
    // Two more wrong codes make five in all, which closes the account, so the right code below is
    // refused with the waiting time.
    for (int i = 0; i < 2; ++i) restore.end(session, wrong(codeSentTo(restore.recipient)));
    EXPECT_EQ(refusalOf(client.auth.endRestorePassword(
                  {.sessionId = session, .verificationCode = std::stoll(codeSentTo(restore.recipient))})),
              "Слишком много неверных кодов. Повторите через 1 мин.");
}

TEST_F(StoreGuessingTest, RepeatedWrongPasswordsCloseTheLoginForLongerAndLonger) {
    const std::string login(demoPhone);
    // Each of the five failures is answered 401; the closure is seen only by the attempt after
    // them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(statusOf(client.auth.authorize(signIn(login, "wrong"))), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(login))), 429) << "the right password waits too";
    EXPECT_EQ(refusalOf(client.auth.authorize(signIn(login))), "Слишком много попыток входа. Повторите через 1 мин.");
    // The same account under another spelling of its login is the same login.
    EXPECT_EQ(statusOf(client.auth.authorize(signIn("+7 (900) 123-45-67"))), 429);

    // One minute is enough although three more attempts were refused meanwhile, so attempts
    // answered 429 do not lengthen the wait.
    wait(1min);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(login, "wrong"))), 401);
    wait(1min);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(login))), 429) << "the sixth failure closes it for two minutes";
    // Completes the two minutes that began with the sixth failure.
    wait(1min);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(login))), 0);
    // A sign-in clears the account's failures.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(statusOf(client.auth.authorize(signIn(login, "wrong"))), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(login))), 0);
}

TEST_F(StoreGuessingTest, ManyWrongPasswordsFromOneAddressCloseItForEveryLogin) {
    // The logins run from 79115551000 to 79115551019 and fail once each, so none reaches its own
    // limit of five and only the count for the address can cause the refusal below.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(statusOf(client.auth.authorize(signIn("7911555" + std::to_string(1000 + i), "wrong"))), 401);
    }
    // This login has had no failure and its password is right, yet it is refused because it comes
    // from the same address.
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(secondPhone)))), 429);
    wait(1min);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(secondPhone)))), 0);
}

// A store whose password derivations are counted, and held up while `hold` is set.
class PasswordDerivationTest : public StoreServerTest {
protected:
    PasswordDerivationTest() {
        auto options = storeOptions();
        options.folder = folder.path() / "derived";
        // A promise gives out its future only once, so it is shared and copied into the function,
        // where any number of derivations can wait on it.
        options.passwordHash = [this, release = released.get_future().share()](std::string_view password, const Bytes& salt) {
            ++derivations;
            if (hold) {
                entered = true;
                // Bounded, so a derivation goes on after a minute even if nothing lets it go.
                // Destroying the promise unset also ends the wait, and `wait_for` does not throw
                // then as `get` would.
                release.wait_for(60s);
            }
            return passwordHash(password, salt);
        };
        held = std::make_shared<Server>(Server::Options{.store = std::make_shared<Store>(options)});
        heldClient = std::make_unique<LoopbackClient>(*held);
    }

    // Atomic because the derivation runs on another thread than the test, which keeps running its
    // main loop while one is held.
    std::atomic<int> derivations{0};
    std::atomic<bool> hold{false};
    std::atomic<bool> entered{false};
    std::shared_ptr<Server> held;
    std::unique_ptr<LoopbackClient> heldClient;
    // Last, so that a derivation still held when a test fails is let go before the server stops.
    std::promise<void> released;
};

TEST_F(PasswordDerivationTest, AnUnknownLoginCostsTheSameDerivationAsAKnownOne) {
    for (const std::string& login : {std::string(demoPhone), std::string("79990000000"), std::string("nobody@vedra.example")}) {
        SCOPED_TRACE(login);
        // Only the difference counts, as building the store or an earlier login may have derived
        // already.
        const int before = derivations;
        EXPECT_EQ(statusOf(heldClient->auth.authorize(signIn(login, "wrong"))), 401);
        // One derivation for a known phone, an unknown phone and an unknown e-mail alike, so the
        // time an answer takes does not tell whether the login exists.
        EXPECT_EQ(derivations - before, 1);
    }
}

TEST_F(PasswordDerivationTest, ASignInDerivesWithoutHoldingUpOtherRequests) {
    // Set only after the fixture is built, so the store's own start is not held up.
    hold = true;
    std::optional<int> signedIn;
    rx::DisposeBag bag;
    heldClient->auth.authorize(signIn(std::string(demoPhone)))
        .subscribe([&](const corvel::AuthTokens&) { signedIn = 0; }, [&](const rx::Error&) { signedIn = -1; })
        .disposed(bag);
    // Waits until the derivation is really being held; otherwise the request below might be
    // answered before it began and prove nothing.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return entered.load(); }));

    LoopbackClient other(*held);
    EXPECT_EQ(statusOf(other.country.getCountry()), 0) << "answered while the sign-in derives";
    // Still empty here, which shows that the other answer did not wait for the sign-in to finish.
    EXPECT_FALSE(signedIn.has_value());
    released.set_value();
    // Any error sets -1, so this wait ends on failure too and the check below tells the two apart.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return signedIn.has_value(); }));
    EXPECT_EQ(signedIn, 0);
}

}  // namespace
}  // namespace loopback::testing
