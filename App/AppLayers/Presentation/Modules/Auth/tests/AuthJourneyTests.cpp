/*
 * Runs sign-in, registration and password restore against a loopback back end that keeps passwords
 * and codes in its own store, so one step's effect can be seen in the next. The login form is
 * driven by typing and tapping, while the code check is driven as a bare view model through its
 * commands and bindings. A restore or registration starts at the gateway, its session goes into
 * the model, and the code is read from the server's store. Answers arrive through the main loop,
 * so a test waits for a counter or a list to change before it checks anything.
 */
#include <gtest/gtest.h>

#include <optional>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/SignInDevice.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/Sha256.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/Clock.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/store/SessionCodes.h"

namespace {

using halden::Operation;
using Model = OTPCodeCheckViewModel;

// The sign-in screens on the app's real container against the loopback back end over its demo store.
class AuthJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    // The clock is made before the base class is built, because the base and serverClock must
    // share one object: moving the time in a test then moves it for the back end too.
    AuthJourneyTest() : AuthJourneyTest(std::make_shared<platform::VirtualClock>()) {}
    // The base is initialised before the members, so it gets its copy of the pointer before the
    // parameter is moved into serverClock.
    explicit AuthJourneyTest(std::shared_ptr<platform::VirtualClock> clock)
        : LoopbackAppTest(clock), serverClock(std::move(clock)) {
        // The screen is shared by the whole process, so its bounds are kept here and put back by
        // the destructor. Otherwise the phone size would leak into tests that run later.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->setNavigationBarHidden(true, false);
    }
    ~AuthJourneyTest() override { uikit::UIScreen::main().setBounds(savedScreen_); }

    // The login screen at the root; answers whether the flow finished signed in.
    bool signIn(const std::string& digits, const std::string& password) {
        auto module = LoginConfigurator::configure();
        int finishes = 0;
        module.module->moduleOutput().finish.asObservable().subscribe([&](rx::Unit) { ++finishes; }).disposed(bag);
        // Replaces the whole stack, so a second sign-in within a test begins on a new, empty form.
        navigation->setViewControllers({module.controller}, false);
        const auto view = module.controller->customView();
        driver.runUntilIdle();
        // The digits come without the country prefix, since the field puts "+7" in when it is
        // tapped: "9005550011" becomes "+79005550011". Callers holding the demo phone cut its
        // first character for this reason.
        EXPECT_TRUE(driver.type(view->inputLogin()->tfInput(), digits));
        EXPECT_TRUE(driver.type(view->inputPassword()->tfInput(), password));
        EXPECT_TRUE(view->btnLogIn()->isEnabled());
        driver.tap(view->btnLogIn());
        // Ends on the finish event or on an alert, whichever comes first. The second check tells
        // them apart, so an alert gives false, and so does a wait that runs out.
        return platform::runMainLoopUntil([&] { return finishes == 1 || alert() != nullptr; }) && finishes == 1;
    }

    // Null when nothing is presented and also when the presented controller is of another type,
    // which lets it serve as a wait condition.
    std::shared_ptr<VedraAlertController> alert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    // The code check as a coordinator assembles it, with the flow's session sent in.
    std::shared_ptr<Model> codeCheck(Model::ModuleType type, const corvel::SessionInfo& session) {
        rx::PublishRelay<corvel::SessionInfo> relay;
        auto model = Model::create(std::move(type), OTPCodeCheckConfigurator::resolveDependencies(), relay);
        // A publish relay keeps nothing for late subscribers, so the session is sent after the
        // model has been created with the relay. Sent earlier, it would be lost.
        relay.accept(session);
        model->bindings().success.asObservable().subscribe([this](const Model::SuccessMessage&) { ++successes; }).disposed(bag);
        model->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        // Counts only the switches to off, so a request that turns the activity on and then off
        // adds one.
        model->bindings().networkActivity.asObservable().subscribe([this](bool on) { activityEnds += on ? 0 : 1; }).disposed(bag);
        model->bindings().clearInput.asObservable().subscribe([this](rx::Unit) { ++clears; }).disposed(bag);
        return model;
    }

    template <class T>
    T await(rx::Single<T> request) {
        // Stays empty until a value comes. An error is reported as a test failure with its text
        // and does not count as an answer.
        std::optional<T> answer;
        request.subscribe([&](const T& value) { answer = value; }, [](const rx::Error& e) { ADD_FAILURE() << e.description(); })
            .disposed(bag);
        // The ASSERT macros return without a value, so a helper that returns T has to use EXPECT.
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return answer.has_value(); }));
        return *answer;
    }

    // Gives the latest code alone, so a code needed after a resend must be read beforehand. The
    // phone is written without "+", unlike the login in the credentials.
    std::string codeSentTo(std::string_view phone) const { return server->store()->lastCode(phone); }
    // Four digits that are sure to differ from the real code: "4821" gives "1111", and "1111"
    // gives "2222".
    static std::string wrong(const std::string& code) { return code == "1111" ? "2222" : "1111"; }

    // The back end's time, moved on where a customer would wait.
    std::shared_ptr<platform::VirtualClock> serverClock;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<halden::AuthAPIGateway> authAPI = resolve<halden::AuthAPIGateway>();
    // Filled by the subscriptions made in codeCheck. They add up over the whole test, so a test
    // that made two models would see their events mixed.
    int successes = 0, clears = 0, activityEnds = 0;
    std::vector<std::string> errors;
    // Declared after the counters and the error list, so it is destroyed first and no subscription
    // outlives what it writes to.
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};

TEST_F(AuthJourneyTest, AnExistingCustomerSignsIn) {
    ASSERT_TRUE(signIn(std::string(loopback::demoPhone).substr(1), std::string(loopback::demoPassword)));
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    const auto account = resolve<AccountService>()->accountRelay.value();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->login, loopback::demoPhone);
    // Signing in goes on to load the customer's data. Exactly one favourites request shows that
    // this load did not run twice.
    EXPECT_EQ(server->received(Operation::favoritesProductsIds).size(), 1u);
}

TEST_F(AuthJourneyTest, AWrongPasswordShowsTheServersMessageAndKeepsTheForm) {
    ASSERT_FALSE(signIn(std::string(loopback::demoPhone).substr(1), "not-it"));
    // signIn also answers false when the wait runs out, so the alert has to be checked separately.
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Неверный логин или пароль");
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
}

TEST_F(AuthJourneyTest, ANewCustomerRegistersWithTheCodeTheServerSent) {
    // The same parameters go to the gateway and into the model. The password travels as a digest,
    // which is why the plain text typed at the end of the test matches it.
    const corvel::StartRegistrationParams params{.login = "+79005550011",
                                                 .firstName = "Анна",
                                                 .lastName = "",
                                                 .patronymic = "",
                                                 .password = sha256("Novyi-2025"),
                                                 .regionId = "reg-msk",
                                                 .device = signInDevice()};
    const auto session = await(authAPI->startRegistration(params));
    const auto model = codeCheck(Model::Registration{params}, session);
    // Read after the request has been answered, since the server makes the code while handling it.
    const std::string code = codeSentTo("79005550011");
    ASSERT_EQ(code.size(), 4u);

    model->commands().code.accept(wrong(code));
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"Неверный код"});
    EXPECT_EQ(clears, 1);

    // The right code with a blank in the middle, "4821" as "48 21", must still pass. It also shows
    // that one wrong attempt does not use the code up.
    model->commands().code.accept(code.substr(0, 2) + " " + code.substr(2));
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return successes == 1; }));
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    const auto account = resolve<AccountService>()->accountRelay.value();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->firstName, "Анна");

    // Signed up: the new customer signs in with the password chosen.
    resolve<KeychainService>()->removeAuthTokens();
    EXPECT_TRUE(signIn("9005550011", "Novyi-2025"));
}

TEST_F(AuthJourneyTest, AForgottenPasswordIsRestoredAndTheNewOneWorks) {
    const corvel::Credentials credentials{.login = "+" + std::string(loopback::demoPhone),
                                          .password = sha256("Drugoi-2025")};
    // The new password is sent along with the request, but it takes effect only once the code is
    // confirmed.
    const auto first = await(authAPI->startRestorePassword(credentials));
    const auto model = codeCheck(Model::PasswordConfirm{credentials, Model::PasswordConfirmContext::auth}, first);
    // Kept now, because the resend below may replace the code that codeSentTo returns.
    const std::string oldCode = codeSentTo(loopback::demoPhone);

    // Once the countdown is over, a new code replaces the first: the old one is refused, the field empties, the
    // new one goes through.
    serverClock->setCurrentDate(serverClock->currentDate() + std::chrono::seconds(loopback::codeResendSeconds));
    model->commands().resendCode.accept(rx::Unit{});
    // A resend is no success of the flow, so the end of its network activity is what the test
    // waits for.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return activityEnds == 1; }));
    // One request came from the gateway call above and one from the resend command.
    EXPECT_EQ(server->received(Operation::startRestorePassword).size(), 2u);
    // Two codes may turn out equal by chance. The old one would then be the right one, so its
    // refusal is checked only when they differ.
    if (codeSentTo(loopback::demoPhone) != oldCode) {
        model->commands().code.accept(oldCode);
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return errors.size() == 1; }));
        EXPECT_EQ(clears, 1);
    }
    const std::string newCode = codeSentTo(loopback::demoPhone);
    model->commands().code.accept(newCode);
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return successes == 1; }));
    // Restoring a password does not sign the customer in, unlike registration: no tokens are
    // stored until the login form is used.
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());

    EXPECT_TRUE(signIn(std::string(loopback::demoPhone).substr(1), "Drugoi-2025"));
    // Both outcomes write a text here, so the wait ends either way and the comparison below tells
    // acceptance from refusal.
    std::optional<std::string> oldPassword;
    authAPI->authorize({.credentials = {.login = credentials.login, .password = sha256(loopback::demoPassword)},
                        .device = signInDevice()})
        .subscribe([&](const corvel::AuthTokens&) { oldPassword = "accepted"; },
                   [&](const rx::Error& e) { oldPassword = e.description(); })
        .disposed(bag);
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return oldPassword.has_value(); }));
    EXPECT_EQ(oldPassword, "Неверный логин или пароль");
}

TEST_F(AuthJourneyTest, ACodeTriedTooOftenIsRefusedAndANewOneIsOffered) {
    const corvel::Credentials credentials{.login = "+" + std::string(loopback::demoPhone),
                                          .password = sha256("Drugoi-2025")};
    const auto session = await(authAPI->startRestorePassword(credentials));
    const auto model = codeCheck(Model::PasswordConfirm{credentials, Model::PasswordConfirmContext::auth}, session);
    const std::string code = codeSentTo(loopback::demoPhone);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        model->commands().code.accept(wrong(code));
        // Each answer is awaited before the next try, so the server counts three separate attempts
        // and the list grows by one at a time.
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return errors.size() == static_cast<std::size_t>(attempt); }));
    }
    EXPECT_EQ(errors.back(), "Попытки исчерпаны, запросите новый код через 1 мин.");
    // Even the right code is refused now, with the same word of when to ask for a new one.
    model->commands().code.accept(code);
    // The third refusal already has the expected text, so the list must reach four entries before
    // its last one proves anything about this attempt.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return errors.size() == 4; }));
    EXPECT_EQ(errors.back(), "Попытки исчерпаны, запросите новый код через 1 мин.");
    EXPECT_EQ(successes, 0);
    // The restore was never confirmed, so the old password is still in force and the new one was
    // not applied.
    EXPECT_TRUE(signIn(std::string(loopback::demoPhone).substr(1), std::string(loopback::demoPassword)));
}

}  // namespace
