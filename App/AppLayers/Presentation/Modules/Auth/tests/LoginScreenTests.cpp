/*
 * Checks the login screen as the customer sees it, with the real view and view model on a scripted
 * network and virtual time. The fixture's constructor sets the texts, builds the module, counts
 * its outputs and puts the controller at the root of the navigation. A test then scripts the
 * answers, types and taps, and moves the time on so that the answer and the alert's fade can
 * happen. Checks made before the time moves see the request still running; later ones see its
 * result.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Route.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/testing/TestDriver.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;

// Once the constructor has returned, the local module is gone and the navigation container is what
// keeps the screen alive. The release test depends on this.
class LoginScreenTest : public AuthScreenTest {
protected:
    LoginScreenTest() {
        // Set before the module is built, so that texts read while the view is being made are
        // these. The base class empties the table again in its destructor.
        LocalizationService::shared()->replaceStrings(
            {{"auth_login_buttonLogin", "Войти"},
             {"auth_login_inputLogin", "Телефон или e-mail"},
             {"auth_login_inputPassword", "Пароль"},
             {"auth_login_buttonForgotPassword", "Забыли пароль?"},
             {"auth_login_labelCreateAccount", "Нет учётной записи?"},
             {"auth_login_buttonCreateAccount", "Зарегистрироваться"},
             {"common_error", "Ошибка"},
             {"common_cancel", "Отмена"},
             {"launch_faliedToLoadNeccesaryData", "Не удалось загрузить данные"},
             {"launch_retry_title", "Повторить"}});
        auto module = LoginConfigurator::configure();
        screen = module.controller;
        module.module->moduleOutput().finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
        module.module->moduleOutput().createAccount.asObservable().subscribe([this](rx::Unit) { ++registrations; }).disposed(bag);
        module.module->moduleOutput().recoveryPassword.asObservable().subscribe([this](rx::Unit) { ++restores; }).disposed(bag);
        navigation->setViewControllers({module.controller}, false);
        view = module.controller->customView();
        driver.runUntilIdle();
    }

    // The field starts with "+7" once tapped: the digits follow it.
    void fill(const std::string& digits, const std::string& password) {
        // The login is typed first, which leaves the focus in the password field.
        driver.type(view->inputLogin()->tfInput(), digits);
        driver.type(view->inputPassword()->tfInput(), password);
    }

    // Weak on purpose: a strong pointer in the fixture would keep the controller alive and hide a
    // leak.
    std::weak_ptr<LoginViewController> screen;
    // This one is strong, so a test of the screen's release has to reset it first.
    std::shared_ptr<LoginView> view;
    int finishes = 0, registrations = 0, restores = 0;
    rx::DisposeBag bag;
};

TEST_F(LoginScreenTest, TheEmptyFormWaitsForBothFields) {
    EXPECT_EQ(view->lblTitleForm()->text(), "Войти");
    EXPECT_EQ(view->btnLogIn()->title(uikit::UIControl::State::normal), "Войти");
    // The registration line stays hidden until the country is known.
    EXPECT_TRUE(view->lblRegistration()->isHidden());
    EXPECT_FALSE(view->btnLogIn()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnLogIn()->alpha(), 0.7);
    // The top safe area of 47 and a margin of 20 put the logo at 67. With its height of 60 it ends
    // at 127, where the scroll view must begin.
    EXPECT_EQ(view->imgLogo()->frame(), (uikit::CGRect{20, 47 + 20, 140, 60}));
    EXPECT_EQ(view->scrollView()->frame().minY(), view->imgLogo()->frame().maxY());
    EXPECT_SCREENSHOT(*window, "login-empty");

    // A tap where the hidden line would be does nothing.
    driver.tap(view->lblRegistration());
    EXPECT_EQ(registrations, 0);
    // The country arriving while the form is open shows the line at once, without any time
    // passing.
    resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"RU"});
    EXPECT_FALSE(view->lblRegistration()->isHidden());
    driver.tap(view->lblRegistration());
    EXPECT_EQ(registrations, 1);
    driver.tap(view->btnRecoveryPassword());
    EXPECT_EQ(restores, 1);
}

TEST_F(LoginScreenTest, TheLoginFieldStartsWithThePrefixAndTheFilledFormMaySignIn) {
    resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"RU"});
    // The tap alone puts the prefix in. The digits typed next go to the focused field and follow
    // it, giving "+79001234567".
    driver.tap(view->inputLogin()->tfInput());
    driver.runUntilIdle();
    EXPECT_EQ(view->inputLogin()->tfInput()->text(), "+7");
    driver.type("9001234567");
    EXPECT_FALSE(view->btnLogIn()->isEnabled());
    // Three blanks count as no password, so the button stays off. They are deleted again before
    // the real password is typed.
    driver.type(view->inputPassword()->tfInput(), "   ");
    EXPECT_FALSE(view->btnLogIn()->isEnabled());
    driver.deleteBackward(3);
    driver.type("Vedra-2024");
    EXPECT_TRUE(view->btnLogIn()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnLogIn()->alpha(), 1.0);
    driver.dismissKeyboard();
    // Gives the keyboard time to leave, so that the picture is not taken halfway through.
    driver.advance(300ms);
    EXPECT_SCREENSHOT(*window, "login-filled");
}

TEST_F(LoginScreenTest, ARefusedSignInShowsTheErrorAndKeepsTheForm) {
    // The answer is scripted before the tap, because the request goes out during it.
    network->answer(Operation::authorize, halden::NetworkServiceError::message("Неверный логин или пароль", 401));
    fill("9001234567", "wrong");
    driver.tap(view->btnLogIn());
    // No time has passed since the tap, so the request is still running: the indicator turns and
    // the form takes no touches.
    EXPECT_TRUE(view->btnLogIn()->indicator()->isAnimating());
    EXPECT_FALSE(view->scrollView()->isUserInteractionEnabled());
    // The first step lets the answer arrive, and the second lets the alert it brings up finish its
    // fade.
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Неверный логин или пароль");
    EXPECT_FALSE(view->btnLogIn()->indicator()->isAnimating());
    EXPECT_TRUE(view->scrollView()->isUserInteractionEnabled());
    EXPECT_SCREENSHOT(*window, "login-error");
    answerAlert(VedraAlertController::ResultAction::cancel);
    EXPECT_FALSE(alert());
    EXPECT_EQ(view->inputPassword()->tfInput()->text(), "wrong");
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
    EXPECT_EQ(finishes, 0);
    const auto sent = network->callsOf(Operation::authorize);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].body);
    // Only the digits were typed, so the "+7" here shows that the prefix placed by the field is
    // part of what is sent.
    EXPECT_EQ((*sent[0].body)["credentials"]["login"], "+79001234567");
}

TEST_F(LoginScreenTest, AFailedStartDataLoadOffersARetryBeforeTheFlowGoesOn) {
    network->answer(Operation::authorize,
                    corvel::AuthTokens{.accessToken = "a", .refreshToken = "r", .accountId = "acc-1"}.toJson());
    // A single failure is scripted: the first load fails and the retry succeeds.
    startData->results = {halden::NetworkServiceError::message("Сервис недоступен", 503)};
    fill("9001234567", "Vedra-2024");
    driver.tap(view->btnLogIn());
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    // The app's own text comes first and the server's message follows on a second line.
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Не удалось загрузить данные\nСервис недоступен");
    EXPECT_EQ(alert()->alert()->btnOk()->title(uikit::UIControl::State::normal), "Повторить");
    // The tokens are stored before the data load, so the customer is signed in although the flow
    // has not finished.
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    EXPECT_EQ(finishes, 0);
    answerAlert(VedraAlertController::ResultAction::ok);
    driver.advance(100ms);
    EXPECT_EQ(startData->loads, 2);
    EXPECT_EQ(finishes, 1);
}

TEST_F(LoginScreenTest, ThePoppedScreenIsReleased) {
    // The strong pointer from lock() lasts only for this statement, so looking up the model does
    // not keep the screen alive.
    const std::weak_ptr<LoginViewModelProtocol> model = screen.lock()->viewModel();
    // Takes the screen off the stack and with it the container's hold. The view is the last
    // reference the fixture has.
    navigation->setViewControllers({uikit::UIViewController::create()}, false);
    view.reset();
    driver.runUntilIdle();
    // The subscriptions in the bag still exist here, so neither they nor a cycle between
    // controller, view and model may hold on to the screen.
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(model.expired());
}

}  // namespace
