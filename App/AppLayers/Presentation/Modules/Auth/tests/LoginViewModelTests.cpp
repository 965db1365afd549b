/*
 * Checks the login view model without any view: commands go in, and what comes out of its bindings
 * and outputs is recorded in order. The gateway is a mock whose answers are held back until
 * settle() is called, which lets a test look at the state between request and answer. A sign-in
 * passes through the gateway, the token store and the start data load before the flow finishes.
 * The tests stop it at different points along that path and check what has and has not happened by
 * then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewModel.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthFixture.h"
#include "App/Common/Extensions/Sha256.h"

namespace {

using ::testing::_;
using Kind = TextInputView::ValidationState::Kind;

class LoginViewModelTest : public AuthFixture {
protected:
    // Subscribes before any command is sent, so the lists hold the events from the very first one
    // and their order can be compared as a whole.
    void SetUp() override {
        // Holds the texts that the model pushes into the field, not the ones typed there.
        viewModel->bindings().login.asObservable().subscribe([this](const std::string& text) { prefills.push_back(text); }).disposed(bag);
        viewModel->bindings().networkActivity.asObservable().subscribe([this](bool on) { activity.push_back(on); }).disposed(bag);
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        // Kept apart from the sign-in errors, because a failed data load offers a retry while a
        // refused sign-in does not. Tests check that a failure lands in the right list.
        viewModel->bindings().startDataError.asObservable().subscribe([this](const rx::Error& e) { startDataErrors.push_back(e.description()); }).disposed(bag);
        viewModel->moduleOutput().finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
    }

    void fill(const std::string& login, const std::string& password) {
        viewModel->commands().login.accept(login);
        viewModel->commands().password.accept(password);
    }
    // Sends the command whether or not the button is enabled, so the model's own guard can be
    // tested as well.
    void tapLogIn() { viewModel->commands().authorize.accept(rx::Unit{}); }

    std::shared_ptr<LoginViewModel> viewModel = LoginViewModel::create(
        {.authService = authService, .countryService = countryService, .startDataFetcher = startData});
    std::vector<std::string> prefills;
    std::vector<bool> activity;
    std::vector<std::string> errors;
    std::vector<std::string> startDataErrors;
    int finishes = 0;
    // Destroyed before the lists and the counter above it, so no subscription can write to them
    // after they are gone.
    rx::DisposeBag bag;
};

TEST_F(LoginViewModelTest, FieldsDecideTheLogInButton) {
    struct Case {
        const char* name;
        std::string login, password;
        Kind loginState, passwordState;
        bool enabled;
    };
    // Blank text counts as missing, giving the undefined state rather than an error. Nothing but
    // blankness is looked at here: "+7" alone is a valid login and "x" a valid password.
    const Case cases[] = {
        {"both empty", "", "", Kind::undefined, Kind::undefined, false},
        {"blank login", " \n\t ", "secret", Kind::undefined, Kind::valid, false},
        {"blank password", "+79001234567", "  ", Kind::valid, Kind::undefined, false},
        {"login with blanks around", "  +79001234567 ", "secret", Kind::valid, Kind::valid, true},
        {"both filled", "+7", "x", Kind::valid, Kind::valid, true},
    };
    // The cases share one model, so their order matters too: a password that was valid in the
    // second case must fall back to undefined in the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.login, c.password);
        EXPECT_EQ(viewModel->bindings().loginValidationState.value().kind, c.loginState);
        EXPECT_EQ(viewModel->bindings().passwordValidationState.value().kind, c.passwordState);
        EXPECT_EQ(viewModel->bindings().isEnabledLogIn.value(), c.enabled);
    }
}

TEST_F(LoginViewModelTest, StartingToEditABlankLoginPutsThePrefix) {
    EXPECT_FALSE(viewModel->bindings().isEnabledLogIn.value());
    viewModel->commands().didActivateLogin.accept(rx::Unit{});
    EXPECT_EQ(prefills, std::vector<std::string>{"+7"});
    // A field holding only blanks is treated like an empty one and gets the prefix again. "+7900"
    // is left alone, so three activations give two prefixes.
    viewModel->commands().login.accept("   ");
    viewModel->commands().didActivateLogin.accept(rx::Unit{});
    viewModel->commands().login.accept("+7900");
    viewModel->commands().didActivateLogin.accept(rx::Unit{});
    EXPECT_EQ(prefills, (std::vector<std::string>{"+7", "+7"}));
}

TEST_F(LoginViewModelTest, RegistrationIsOfferedToClientsInRussiaOnly) {
    EXPECT_FALSE(viewModel->bindings().registrationAvailable.value());
    struct Case {
        std::string code;
        bool offered;
    };
    // The code must match exactly, so lower case or a leading blank is not enough. The second "RU"
    // shows that the offer comes back after another country has withdrawn it.
    for (const auto& c : {Case{"RU", true}, Case{"ru", false}, Case{" RU", false}, Case{"KZ", false}, Case{"RU", true}}) {
        SCOPED_TRACE(c.code);
        setCountry(c.code);
        EXPECT_EQ(viewModel->bindings().registrationAvailable.value(), c.offered);
    }
}

TEST_F(LoginViewModelTest, SigningInSendsTheDigestStoresTheTokensAndReloadsTheStartData) {
    std::optional<corvel::AuthorizeParams> sent;
    // Exactly one call is allowed, so a request from the tap on the empty form would break the
    // test.
    EXPECT_CALL(*authAPI, authorize(_)).WillOnce([&](const corvel::AuthorizeParams& params) {
        sent = params;
        return answerLater<corvel::AuthTokens>(tokens("a-1", "r-1"));
    });
    tapLogIn();  // before any text: nothing to send
    fill(" +79001234567 ", "Vedra-2024");
    tapLogIn();
    // The request goes out within the tap itself, before settle() delivers any answer.
    ASSERT_TRUE(sent);
    // Blanks around the login are ignored when the form is validated, but the text is sent just as
    // it was typed.
    EXPECT_EQ(sent->credentials.login, " +79001234567 ");
    EXPECT_EQ(sent->credentials.password, sha256("Vedra-2024"));
    // A SHA-256 digest has 32 bytes, and two hexadecimal digits for each make 64 characters.
    EXPECT_EQ(sent->credentials.password.size(), 64u);
    EXPECT_EQ(sent->device.platform, "IOS");
    EXPECT_EQ(sent->device.pushToken, std::nullopt);
    EXPECT_TRUE(sent->device.appInstanceId.ends_with(")"));
    EXPECT_EQ(finishes, 0);

    settle();
    EXPECT_EQ(kc->authTokens()->accessToken, "a-1");
    EXPECT_EQ(startData->loads, 1);
    EXPECT_EQ(finishes, 1);
    // On for the sign-in, on again for the start data load, and off once at the end. With no false
    // in between, the indicator does not blink between the two requests.
    EXPECT_EQ(activity, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoginViewModelTest, ARefusedSignInShowsTheErrorAndStoresNothing) {
    EXPECT_CALL(*authAPI, authorize(_)).WillOnce([&](const corvel::AuthorizeParams&) {
        return answerLater<corvel::AuthTokens>(refusal("Неверный логин или пароль", 401));
    });
    fill("+79001234567", "wrong");
    tapLogIn();
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Неверный логин или пароль"});
    // A refusal ends the activity at once, since no data load follows it.
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    EXPECT_FALSE(kc->authTokens());
    EXPECT_EQ(startData->loads, 0);
    EXPECT_EQ(finishes, 0);
}

// A failed reload keeps the customer signed in, offers another try and finishes once only.
TEST_F(LoginViewModelTest, AFailedStartDataReloadIsOfferedAgainBeforeTheFlowFinishes) {
    // Allowed once for the whole test: the retries must repeat the data load and not the sign-in.
    EXPECT_CALL(*authAPI, authorize(_)).WillOnce([&](const corvel::AuthorizeParams&) {
        return answerLater<corvel::AuthTokens>(tokens("a-1", "r-1"));
    });
    // Two failures are scripted, so the first load and the first retry fail and the second retry
    // succeeds.
    startData->results = {refusal("Сервис недоступен", 503), refusal("Сервис недоступен", 503)};
    fill("+79001234567", "Vedra-2024");
    tapLogIn();
    settle();
    // The failure is reported in its own binding, and the tokens already stored are kept.
    EXPECT_EQ(startDataErrors, std::vector<std::string>{"Сервис недоступен"});
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(kc->authTokens());

    viewModel->commands().retryStartData.accept(rx::Unit{});
    settle();
    EXPECT_EQ(startData->loads, 2);
    EXPECT_EQ(startDataErrors.size(), 2u);
    EXPECT_EQ(finishes, 0);

    viewModel->commands().retryStartData.accept(rx::Unit{});
    settle();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(activity.back(), false);
}

TEST_F(LoginViewModelTest, GoingOnWithoutTheStartDataFinishes) {
    EXPECT_CALL(*authAPI, authorize(_)).WillOnce([&](const corvel::AuthorizeParams&) {
        return answerLater<corvel::AuthTokens>(tokens("a-1", "r-1"));
    });
    startData->results = {refusal("Сервис недоступен", 503)};
    fill("+79001234567", "Vedra-2024");
    tapLogIn();
    settle();
    // Going on needs no request, so the flow finishes during the command and no settle() follows.
    viewModel->commands().skipStartData.accept(rx::Unit{});
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(kc->authTokens());
}

TEST_F(LoginViewModelTest, TheOtherActionsGoToTheFlow) {
    int restores = 0, registrations = 0;
    viewModel->moduleOutput().recoveryPassword.asObservable().subscribe([&](rx::Unit) { ++restores; }).disposed(bag);
    viewModel->moduleOutput().createAccount.asObservable().subscribe([&](rx::Unit) { ++registrations; }).disposed(bag);
    viewModel->commands().recoveryPassword.accept(rx::Unit{});
    viewModel->commands().createAccount.accept(rx::Unit{});
    // Taps are passed on one for one: the second is neither merged with the first nor dropped.
    viewModel->commands().createAccount.accept(rx::Unit{});
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(registrations, 2);
}

// A screen closed while the sign-in runs: the answer finds no model and nothing is reported.
TEST_F(LoginViewModelTest, AnAnswerAfterTheScreenIsGoneDoesNothing) {
    EXPECT_CALL(*authAPI, authorize(_)).WillOnce([&](const corvel::AuthorizeParams&) {
        return answerLater<corvel::AuthTokens>(tokens("a-1", "r-1"));
    });
    fill("+79001234567", "Vedra-2024");
    tapLogIn();
    const std::weak_ptr<LoginViewModel> weak = viewModel;
    // The test's pointer is given up while the answer is still pending, as when a screen is closed
    // during the request.
    viewModel.reset();
    settle();
    // The waiting answer must not keep the model alive. The subscriptions in the bag are still in
    // place, so a finish sent by mistake would be counted below.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(startData->loads, 0);
}

}  // namespace
