/*
 * Drives the code entry screen through its real view, with scripted network answers and a driver
 * that types, taps and moves time. Each test opens the screen on a navigation stack for one flow,
 * acts on its controls, then checks labels, request bodies, alerts and the two module outputs. The
 * outputs are counted from before the screen is pushed, so a done or cancel sent too early would
 * show up. Time moves only when a test advances the driver, which is why expectations follow
 * explicit waits.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Route.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;
using Model = OTPCodeCheckViewModel;

const corvel::Credentials restoreCredentials{.login = "+79001234567", .password = sha256("Novyi-2025")};

class OTPCodeCheckScreenTest : public AuthScreenTest {
protected:
    // The texts must be in place before a screen is assembled. The timeout text carries the %s
    // that the remaining time replaces.
    OTPCodeCheckScreenTest() {
        LocalizationService::shared()->replaceStrings(
            {{"auth_otpCode_title", "Введите код"},
             {"auth_otpCode_resendButton", "Отправить код ещё раз"},
             {"auth_otpCode_resendTimeout", "Новый код можно запросить через %s"},
             {"auth_passwordInput_success_title", "Пароль изменён"},
             {"auth_passwordInput_success_message", "Войдите с новым паролем"},
             {"emailEdit_emailInput_success_title", "Почта изменена"},
             {"emailEdit_emailInput_success_message", "Адрес подтверждён"},
             {"common_error", "Ошибка"},
             {"common_cancel", "Отмена"},
             {"common_ok", "Ок"}});
        // An empty root controller sits below the code screen, so the back button has something to
        // return to and the stack ends at one controller.
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
    }

    // Puts a code screen on the stack with session s-1 already started. The module itself is a
    // local, so once this returns the fixture keeps only weak references to the controller and the
    // model, and the navigation stack is what holds the screen.
    void open(Model::ModuleType type, std::int64_t ttl = 65) {
        auto module = OTPCodeCheckConfigurator::assemble(
            std::move(type), {.sessionId = "s-1", .message = "Код отправлен на +7 900 123-45-67", .ttl = ttl});
        screen = module.controller;
        model = std::dynamic_pointer_cast<Model>(module.module);
        module.module->moduleOutput().done.asObservable().subscribe([this](rx::Unit) { ++dones; }).disposed(bag);
        module.module->moduleOutput().cancel.asObservable().subscribe([this](rx::Unit) { ++cancels; }).disposed(bag);
        navigation->pushViewController(module.controller, false);
        // This reference is strong, unlike the ones to the controller and model. A test that
        // checks for release has to drop it first.
        view = module.controller->customView();
        driver.runUntilIdle();
    }
    const std::shared_ptr<uikit::UITextField>& field() const { return view->codeInput()->tfInput(); }

    std::weak_ptr<OTPCodeCheckViewController> screen;
    std::weak_ptr<Model> model;
    std::shared_ptr<OTPCodeCheckView> view;
    int dones = 0, cancels = 0;
    rx::DisposeBag bag;
};

TEST_F(OTPCodeCheckScreenTest, TheCountdownRunsUntilANewCodeIsOffered) {
    open(Model::PasswordConfirm{restoreCredentials, Model::PasswordConfirmContext::auth});
    EXPECT_EQ(view->lblTitle()->text(), "Введите код");
    EXPECT_EQ(view->lblInfo()->text(), "Код отправлен на +7 900 123-45-67");
    // 65 seconds are one minute and five seconds, shown as 01:05.
    EXPECT_EQ(view->lblResend()->text(), "Новый код можно запросить через 01:05");
    EXPECT_FALSE(view->lblResend()->isHidden());
    EXPECT_TRUE(view->btnResend()->isHidden());
    EXPECT_TRUE(field()->isFirstResponder());
    EXPECT_EQ(view->codeInput()->bgView()->frame().size, (uikit::CGSize{154, 50}));
    // Opening the screen gives the field focus, so the keyboard is put away and given time to
    // leave before the picture is compared.
    driver.dismissKeyboard();
    driver.advance(300ms);
    EXPECT_SCREENSHOT(*window, "otp-countdown");

    // This is the whole ttl of 65 seconds, so the label gives way to the button.
    driver.advance(65s);
    EXPECT_TRUE(view->lblResend()->isHidden());
    EXPECT_FALSE(view->btnResend()->isHidden());
    EXPECT_SCREENSHOT(*window, "otp-resend");

    // A new code: the same record again, and the countdown starts over from the new session.
    network->answer(Operation::startRestorePassword,
                    corvel::SessionInfo{.sessionId = "s-2", .message = "Новый код отправлен", .ttl = 30}.toJson());
    driver.tap(view->btnResend());
    driver.advance(100ms);
    driver.advance(300ms);
    const auto sent = network->callsOf(Operation::startRestorePassword);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ((*sent[0].body)["login"], "+79001234567");
    EXPECT_EQ(view->lblInfo()->text(), "Новый код отправлен");
    // Below one minute the time is shown as bare seconds, hence 30 and not 00:30.
    EXPECT_EQ(view->lblResend()->text(), "Новый код можно запросить через 30");
    EXPECT_TRUE(view->btnResend()->isHidden());
}

TEST_F(OTPCodeCheckScreenTest, AWrongCodeEmptiesTheFieldAndTheRightOneEndsWithTheAlert) {
    open(Model::PasswordConfirm{restoreCredentials, Model::PasswordConfirmContext::auth});
    network->answer(Operation::endRestorePassword, halden::NetworkServiceError::message("Неверный код", 400));
    // Five keystrokes would not matter here: the blank does not count, so "12 3" holds three
    // digits and nothing is sent. The 4 typed next completes 1234 and sends it without a button
    // press.
    driver.type(field(), "12 3");
    EXPECT_TRUE(network->callsOf(Operation::endRestorePassword).empty());
    driver.type("4");
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Неверный код");
    // The refused code is removed while the error is still on screen, and the field has also lost
    // focus so that the alert stands alone.
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(field()->isFirstResponder());
    EXPECT_SCREENSHOT(*window, "otp-error");
    answerAlert(VedraAlertController::ResultAction::cancel);

    // Replaces the refusal scripted above, so the second attempt succeeds.
    network->answer(Operation::endRestorePassword, corvel::Json::object());
    driver.type(field(), "1234");
    driver.advance(100ms);
    driver.advance(300ms);
    const auto sent = network->callsOf(Operation::endRestorePassword);
    ASSERT_EQ(sent.size(), 2u);
    // The password flow sends the code as a number; the e-mail flow sends it as a string.
    EXPECT_EQ((*sent[1].body)["verificationCode"], 1234);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Войдите с новым паролем");
    // Success alone does not finish the step. The done output waits until the user confirms the
    // alert.
    EXPECT_EQ(dones, 0);
    answerAlert(VedraAlertController::ResultAction::ok);
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(OTPCodeCheckScreenTest, AWrongEmailCodeStaysAsTyped) {
    open(Model::EmailChange{{.newEmail = "anna@example.ru"}});
    network->answer(Operation::endChangingAccountEmail, halden::NetworkServiceError::message("Неверный код", 400));
    driver.type(field(), "0042");
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    // The e-mail flow keeps the refused text in the field, so the user can correct a single digit.
    EXPECT_EQ(field()->text(), "0042");
    const auto sent = network->callsOf(Operation::endChangingAccountEmail);
    ASSERT_EQ(sent.size(), 1u);
    // As a number this code would be 42; sending a string keeps both leading zeros.
    EXPECT_EQ((*sent[0].body)["verificationCode"], "0042");
}

TEST_F(OTPCodeCheckScreenTest, CancelEndsTheStepAndBackOnlyLeavesIt) {
    open(Model::PasswordConfirm{restoreCredentials, Model::PasswordConfirmContext::profile});
    driver.tap(view->btnCancel()->btnAction());
    EXPECT_EQ(cancels, 1);
    // Cancel only reported the wish to stop and left the screen in place, so back can still be
    // tapped. Back pops the screen and reports nothing, which is why the cancel count stays at
    // one.
    driver.tap(view->headerView()->btnBack()->btnAction());
    driver.advance(500ms);
    // Without dropping the view and letting pending work finish, the expiry checks below could
    // fail for references held by the test itself.
    view.reset();
    driver.runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(dones, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(model.expired());
}

}  // namespace
