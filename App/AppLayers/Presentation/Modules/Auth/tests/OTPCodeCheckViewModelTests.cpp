/*
 * Checks the code entry logic without a screen: mocked services answer, a controlled clock moves
 * time, and the fixture records what the bindings emit. A test opens a model for one flow, hands
 * it a session, feeds text or commands in, and compares the recorded lists. Answers scheduled for
 * later arrive when the clock's queue is run, so an expectation on a result has to come after
 * that. The recorded lists outlive a single model, so tests that open several clear them between
 * rounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModel.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthFixture.h"

namespace {

using namespace std::chrono_literals;
using ::testing::_;
using Model = OTPCodeCheckViewModel;

const corvel::StartRegistrationParams registrationParams{
    .login = "+79005550000",
    .firstName = "Анна",
    .lastName = "",
    .patronymic = "",
    .password = std::string(64, 'a'),
    .regionId = "r-1",
    .device = {.appInstanceId = "1.0(1)", .pushToken = std::nullopt, .platform = "IOS", .model = "test"}};
const corvel::Credentials restoreParams{.login = "+79001234567", .password = std::string(64, 'b')};
const corvel::StartChangingAccountEmailParams emailParams{.newEmail = "anna@example.ru"};

// The message is the same for each session built here, so a test that needs to tell two sessions
// apart writes its own.
corvel::SessionInfo session(std::string id, std::int64_t ttl = 60) {
    return {.sessionId = std::move(id), .message = "Код отправлен на " + std::string("+7 900"), .ttl = ttl};
}

class OTPCodeCheckViewModelTest : public AuthFixture {
protected:
    // Only two keys get a text. A key without one comes back as the key itself, which the success
    // message expectations rely on.
    void SetUp() override {
        LocalizationService::shared()->replaceStrings({{"auth_otpCode_resendTimeout", "Новый код через %s"},
                                                       {"auth_registration_success_title", "Готово"}});
    }
    // The localization service is shared by the whole process, so the texts are emptied again to
    // keep them out of other tests.
    void TearDown() override { LocalizationService::shared()->replaceStrings({}); }

    // Builds a model, attaches the recorders and only then publishes the session. The relay does
    // not replay, so a session accepted before the model listens would be lost. Passing nullopt
    // leaves the model waiting without a session. A second call replaces the model, while the
    // earlier subscriptions stay in the bag.
    void open(Model::ModuleType type, std::optional<corvel::SessionInfo> first = session("s-1")) {
        rx::PublishRelay<corvel::SessionInfo> relay;
        model = Model::create(std::move(type),
                              {.authService = authService,
                               .accountService = accountService,
                               .countryService = countryService,
                               .startDataFetcher = startData},
                              relay);
        const auto& b = model->bindings();
        // The binding hands its current value to a new subscriber. Skipping that one leaves only
        // the texts produced by ticks, so the list can be compared tick by tick.
        b.resendTimeoutSeconds.asObservable().skip(1).subscribe([this](const std::string& t) { countdown.push_back(t); }).disposed(bag);
        b.error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        b.clearInput.asObservable().subscribe([this](rx::Unit) { ++clears; }).disposed(bag);
        // Title and message are joined with a bar so that one string comparison covers both.
        b.success.asObservable().subscribe([this](const Model::SuccessMessage& m) { successes.push_back(m.title + "|" + m.message); }).disposed(bag);
        b.networkActivity.asObservable().subscribe([this](bool on) { activity.push_back(on); }).disposed(bag);
        if (first) relay.accept(*first);
    }
    void type(const std::string& text) { model->commands().code.accept(text); }
    bool resendShown() const { return !model->bindings().resendButtonHidden.value(); }

    std::shared_ptr<Model> model;
    // These collect across calls of open and are not reset by it.
    std::vector<std::string> countdown, errors, successes;
    std::vector<bool> activity;
    int clears = 0;
    rx::DisposeBag bag;
};

TEST_F(OTPCodeCheckViewModelTest, TimeTextsAreFramedAsPlainText) {
    struct Case {
        std::int64_t seconds;
        std::string expected;
    };
    // The form changes at 60: 59 stays bare, 60 becomes 01:00 and 65 becomes 01:05. There is no
    // hours part, so 3600 seconds read as 60:00.
    for (const auto& c : {Case{0, "Новый код через 0"}, Case{59, "Новый код через 59"}, Case{60, "Новый код через 01:00"},
                          Case{65, "Новый код через 01:05"}, Case{3600, "Новый код через 60:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Model::resendTimeoutText(c.seconds), c.expected);
    }
    // The server's frame: any placeholder, numbered or not, takes the time; other format directives stay text.
    struct Frame {
        std::string text;
        std::string expected;
    };
    // In the third frame both %s take the 5, while %n and %d pass through untouched. Handing that
    // frame to a printf-like formatter would read arguments that do not exist. A frame without a
    // placeholder is returned as it is.
    for (const auto& f : {Frame{"Через %1$@", "Через 5"}, Frame{"Через %1$s", "Через 5"}, Frame{"%n%s через %s, 100%d", "%n5 через 5, 100%d"},
                          Frame{"Подождите", "Подождите"}}) {
        SCOPED_TRACE(f.text);
        LocalizationService::shared()->replaceStrings({{"auth_otpCode_resendTimeout", f.text}});
        EXPECT_EQ(Model::resendTimeoutText(5), f.expected);
    }
}

TEST_F(OTPCodeCheckViewModelTest, TheCountdownFollowsTheWallClockToTheResendOffer) {
    // Starting at 61 makes the countdown cross the change from minutes to bare seconds within
    // three ticks.
    open(Model::Registration{registrationParams}, session("s-1", 61));
    EXPECT_EQ(model->bindings().infoText.value(), "Код отправлен на +7 900");
    EXPECT_TRUE(countdown.empty());  // the first tick comes on the next turn
    time.runUntilIdle();
    time.advance(3s);
    // Four texts come from three seconds, because the first tick falls at second zero: 61, 60, 59,
    // 58.
    EXPECT_EQ(countdown, (std::vector<std::string>{"Новый код через 01:01", "Новый код через 01:00",
                                                   "Новый код через 59", "Новый код через 58"}));
    EXPECT_FALSE(resendShown());
    // Suspended for longer than is left: the next tick ends the countdown.
    time.clock()->setCurrentDate(time.clock()->currentDate() + 5min);
    time.advance(1s);
    EXPECT_EQ(countdown.back(), "Новый код через 0");
    EXPECT_TRUE(resendShown());
    // The timer has to stop once the offer is made, so five more seconds add no text.
    const auto ticks = countdown.size();
    time.advance(5s);
    EXPECT_EQ(countdown.size(), ticks);
}

TEST_F(OTPCodeCheckViewModelTest, ANonPositiveTtlOffersTheResendAtTheFirstTick) {
    // Both values give the same result: -5 is shown as 0, and the countdown ends after exactly one
    // tick.
    for (const std::int64_t ttl : {0, -5}) {
        SCOPED_TRACE(ttl);
        countdown.clear();
        open(Model::Registration{registrationParams}, session("s-1", ttl));
        // Even with no time left the button waits for that first tick; opening alone does not show
        // it.
        EXPECT_FALSE(resendShown());
        time.runUntilIdle();
        EXPECT_EQ(countdown, std::vector<std::string>{"Новый код через 0"});
        EXPECT_TRUE(resendShown());
    }
}

TEST_F(OTPCodeCheckViewModelTest, OnlyFourAsciiDigitsAreSentAndLeadingZerosSurviveForTheEmail) {
    // The same typing is run through two flows. The registration column expects numbers and the
    // e-mail column strings, so "0042" is 42 in one and "0042" in the other.
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::vector<std::int64_t> registrationCodes;
        std::vector<std::string> emailCodes;
    };
    // Blanks and hyphens are dropped before the digits are counted. Passing from five digits to
    // four sends one request for the pair, and repeating a text sends no second one. Digits of
    // another script do not count, so four of them send nothing.
    const Case cases[] = {
        {"blank between", {"12 34"}, {1234}, {"1234"}},
        {"hyphen between", {"12-34"}, {1234}, {"1234"}},
        {"five digits, then one deleted", {"12345", "1234"}, {1234}, {"1234"}},
        {"leading zeros", {"0042"}, {42}, {"0042"}},
        {"too short", {"123"}, {}, {}},
        {"other script digits", {"١٢٣٤"}, {}, {}},
        {"the same text twice", {"5678", "5678"}, {5678}, {"5678"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> registrationCodes;
        EXPECT_CALL(*authAPI, endRegistration(_)).WillRepeatedly([&](const corvel::EndRegistrationParams& p) {
            EXPECT_EQ(p.sessionId, "s-1");
            registrationCodes.push_back(p.verificationCode);
            // The request stays unanswered, so no success or refusal can interfere with what the
            // repeated text does.
            return rx::Single<corvel::AuthTokens>::never();
        });
        open(Model::Registration{registrationParams});
        for (const auto& text : c.typed) type(text);
        time.runUntilIdle();
        EXPECT_EQ(registrationCodes, c.registrationCodes);

        std::vector<std::string> emailCodes;
        EXPECT_CALL(*accountAPI, endChangingAccountEmail(_)).WillRepeatedly([&](const corvel::EndChangingAccountEmailParams& p) {
            emailCodes.push_back(p.verificationCode);
            return rx::Completable::never();
        });
        // A new model starts without the text typed into the previous one, so the e-mail half sees
        // the same input afresh.
        open(Model::EmailChange{emailParams});
        for (const auto& text : c.typed) type(text);
        time.runUntilIdle();
        EXPECT_EQ(emailCodes, c.emailCodes);
        ::testing::Mock::VerifyAndClearExpectations(authAPI.get());
        ::testing::Mock::VerifyAndClearExpectations(accountAPI.get());
    }
}

TEST_F(OTPCodeCheckViewModelTest, ACodeBeforeTheSessionIsIgnored) {
    // No session means there is no id to send the code with. The activity list staying empty shows
    // that no request was begun, and the info text keeps its empty start value.
    open(Model::PasswordConfirm{restoreParams, Model::PasswordConfirmContext::auth}, std::nullopt);
    type("1234");
    time.runUntilIdle();
    EXPECT_TRUE(activity.empty());
    EXPECT_EQ(model->bindings().infoText.value(), "");
}

// A refused code: the error shows, the field empties except for the e-mail, and the same code may go again.
TEST_F(OTPCodeCheckViewModelTest, ARefusedCodeCanBeSentAgain) {
    struct Case {
        const char* name;
        Model::ModuleType type;
        int clears;
    };
    // The last number is how often the field must be emptied after one refusal; the e-mail flow
    // leaves the text alone.
    const Case cases[] = {
        {"registration", Model::Registration{registrationParams}, 1},
        {"password", Model::PasswordConfirm{restoreParams, Model::PasswordConfirmContext::auth}, 1},
        {"e-mail", Model::EmailChange{emailParams}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        clears = 0;
        int sent = 0;
        // All three requests are mocked in each round and share one counter, so the code below
        // stays the same for whichever flow is open.
        EXPECT_CALL(*authAPI, endRegistration(_)).WillRepeatedly([&](const corvel::EndRegistrationParams&) {
            ++sent;
            return answerLater<corvel::AuthTokens>(refusal("Неверный код"));
        });
        EXPECT_CALL(*authAPI, endRestorePassword(_)).WillRepeatedly([&](const corvel::EndRestorePasswordParams&) {
            ++sent;
            return failLater(refusal("Неверный код"));
        });
        EXPECT_CALL(*accountAPI, endChangingAccountEmail(_)).WillRepeatedly([&](const corvel::EndChangingAccountEmailParams&) {
            ++sent;
            return failLater(refusal("Неверный код"));
        });
        open(c.type);
        type("1111");
        time.runUntilIdle();
        EXPECT_EQ(errors, std::vector<std::string>{"Неверный код"});
        EXPECT_EQ(clears, c.clears);
        // An unchanged text is normally not sent twice, so a refusal has to lift that block.
        // Otherwise a user whose e-mail code is still in the field could not retry it.
        type("1111");
        time.runUntilIdle();
        EXPECT_EQ(sent, 2);
        // A refused registration must not leave the user signed in.
        EXPECT_FALSE(kc->authTokens());
        ::testing::Mock::VerifyAndClearExpectations(authAPI.get());
        ::testing::Mock::VerifyAndClearExpectations(accountAPI.get());
    }
}

TEST_F(OTPCodeCheckViewModelTest, ARegistrationStoresTheTokensAndSucceedsWhateverTheStartData) {
    // The second round makes the start data load fail with 503 after the code was accepted. The
    // account exists by then, so the failure must neither show an error nor hold back the success.
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads);
        successes.clear();
        activity.clear();
        // Tokens from the first round would otherwise satisfy the check in the second.
        kc->removeAuthTokens();
        if (!loads) startData->results = {refusal("Сервис недоступен", 503)};
        EXPECT_CALL(*authAPI, endRegistration(_)).WillOnce([&](const corvel::EndRegistrationParams& p) {
            EXPECT_EQ(p.verificationCode, 4321);
            return answerLater<corvel::AuthTokens>(tokens("new-a", "new-r"));
        });
        open(Model::Registration{registrationParams});
        type("4321");
        time.runUntilIdle();
        EXPECT_EQ(kc->authTokens()->accessToken, "new-a");
        // The title has a text from SetUp; the message has none and appears as its key.
        EXPECT_EQ(successes, std::vector<std::string>{"Готово|auth_registration_success_message"});
        // Activity goes on once and off once for the whole step, without a flicker between the
        // registration and what follows it.
        EXPECT_EQ(activity, (std::vector<bool>{true, false}));
        EXPECT_TRUE(errors.empty());
        ::testing::Mock::VerifyAndClearExpectations(authAPI.get());
    }
}

TEST_F(OTPCodeCheckViewModelTest, EachFlowHasItsSuccessMessage) {
    // With no texts at all each message shows its key, so the test sees which key was chosen
    // whatever the wording.
    LocalizationService::shared()->replaceStrings({});
    struct Case {
        const char* name;
        Model::ModuleType type;
        std::string expected;
    };
    // Both password cases send the same request and share a title. The context alone decides the
    // message: auth tells of a restored password, profile of a changed one.
    const Case cases[] = {
        {"restore", Model::PasswordConfirm{restoreParams, Model::PasswordConfirmContext::auth},
         "auth_passwordInput_success_title|auth_passwordInput_success_message"},
        {"change", Model::PasswordConfirm{restoreParams, Model::PasswordConfirmContext::profile},
         "auth_passwordInput_success_title|auth_passwordInput_changed_success_message"},
        {"e-mail", Model::EmailChange{emailParams},
         "emailEdit_emailInput_success_title|emailEdit_emailInput_success_message"},
    };
    EXPECT_CALL(*authAPI, endRestorePassword(_)).WillRepeatedly([](const corvel::EndRestorePasswordParams&) { return completeLater(); });
    EXPECT_CALL(*accountAPI, endChangingAccountEmail(_)).WillRepeatedly([](const corvel::EndChangingAccountEmailParams&) { return completeLater(); });
    // The account request takes the country code as its argument, so a country is chosen before
    // the e-mail flow runs.
    setCountry("RU");
    std::vector<std::string> accountCountries;
    EXPECT_CALL(*accountAPI, getAccountData(_)).WillRepeatedly([&](const std::string& code) {
        accountCountries.push_back(code);
        return answerLater<corvel::Account>(corvel::Account{.login = "79001234567", .email = "anna@example.ru", .firstName = "Анна"});
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        successes.clear();
        open(c.type);
        type("1234");
        time.runUntilIdle();
        EXPECT_EQ(successes, std::vector<std::string>{c.expected});
        int done = 0;
        // Subscribing after the success text has appeared is early enough, because done is sent
        // only on confirmation. It arrives within the accept call, so no queue is run before the
        // check.
        model->moduleOutput().done.asObservable().subscribe([&](rx::Unit) { ++done; }).disposed(bag);
        model->commands().confirmSuccess.accept(rx::Unit{});
        EXPECT_EQ(done, 1);
    }
    // One entry after three flows: the e-mail change reloads the account and the two password
    // flows do not.
    EXPECT_EQ(accountCountries, std::vector<std::string>{"RU"});
    ASSERT_TRUE(accountService->accountRelay.value());
    EXPECT_EQ(accountService->accountRelay.value()->email, "anna@example.ru");
    // None of these flows signs the user in.
    EXPECT_FALSE(kc->authTokens());
}

TEST_F(OTPCodeCheckViewModelTest, ANewCodeRestartsTheCountdownFromTheNewSession) {
    int starts = 0;
    EXPECT_CALL(*authAPI, startRestorePassword(_)).WillRepeatedly([&](const corvel::Credentials& p) {
        EXPECT_EQ(p.login, restoreParams.login);
        EXPECT_EQ(p.password, restoreParams.password);
        // The first request is refused and the second opens session s-2 with 30 seconds, so one
        // test covers both outcomes of a resend.
        if (++starts == 1) return answerLater<corvel::SessionInfo>(refusal("Слишком часто", 429));
        return answerLater<corvel::SessionInfo>(corvel::SessionInfo{.sessionId = "s-2", .message = "Новый код отправлен", .ttl = 30});
    });
    // A ttl of two seconds brings the resend offer quickly.
    open(Model::PasswordConfirm{restoreParams, Model::PasswordConfirmContext::auth}, session("s-1", 2));
    time.advance(2s);
    ASSERT_TRUE(resendShown());

    model->commands().resendCode.accept(rx::Unit{});
    time.runUntilIdle();
    EXPECT_EQ(errors, std::vector<std::string>{"Слишком часто"});
    // A refused resend leaves the button visible, so the user can ask again at once.
    EXPECT_TRUE(resendShown());

    model->commands().resendCode.accept(rx::Unit{});
    time.runUntilIdle();
    EXPECT_FALSE(resendShown());
    EXPECT_EQ(model->bindings().infoText.value(), "Новый код отправлен");
    // The count starts from the new ttl of 30, and 30 more seconds bring the offer back.
    EXPECT_EQ(countdown.back(), "Новый код через 30");
    time.advance(30s);
    EXPECT_TRUE(resendShown());

    // The new code is checked against the new session.
    EXPECT_CALL(*authAPI, endRestorePassword(_)).WillOnce([](const corvel::EndRestorePasswordParams& p) {
        // Sending s-1 here would check the new code against the session it replaced.
        EXPECT_EQ(p.sessionId, "s-2");
        return completeLater();
    });
    type("9999");
    time.runUntilIdle();
    EXPECT_EQ(successes.size(), 1u);
}

TEST_F(OTPCodeCheckViewModelTest, CancelEndsTheStepAndReleaseStopsTheCountdown) {
    open(Model::Registration{registrationParams}, session("s-1", 60));
    int cancels = 0;
    model->moduleOutput().cancel.asObservable().subscribe([&](rx::Unit) { ++cancels; }).disposed(bag);
    // Cancel is passed on within the call and does not stop the model, which goes on ticking for
    // the two seconds below.
    model->commands().cancel.accept(rx::Unit{});
    EXPECT_EQ(cancels, 1);
    time.advance(2s);
    const auto ticks = countdown.size();
    // Once the fixture gives up its pointer the model must be gone. A timer or subscription that
    // owned the model would keep it alive and ticking, which the unchanged count after five
    // seconds also rules out.
    const std::weak_ptr<Model> weak = model;
    model.reset();
    EXPECT_TRUE(weak.expired());
    time.advance(5s);
    EXPECT_EQ(countdown.size(), ticks);
}

}  // namespace
