/*
 * Runs two steps of the password restore as real screens: entering a new password, and entering
 * the phone that the code is sent to. The first hands on the SHA-256 digest of the password and
 * not the password itself; the second receives such a digest as input and sends it with the phone
 * to start the restore. Each fixture puts an empty controller at the bottom of the navigation
 * stack, subscribes to the module's outputs and only then pushes the screen. Network answers are
 * set before the tap that needs them.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Route.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;

class NewPasswordScreenTest : public AuthScreenTest {
protected:
    NewPasswordScreenTest() {
        useAppTexts();
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
        auto module = NewPasswordConfigurator::configure();
        // Weak, so that the stack alone decides how long the screen lives and the release test can
        // see it go.
        screen = module.controller;
        module.module->moduleOutput().password.asObservable().subscribe([this](const std::string& d) { digests.push_back(d); }).disposed(bag);
        module.module->moduleOutput().cancel.asObservable().subscribe([this](rx::Unit) { ++cancels; }).disposed(bag);
        module.module->moduleOutput().didDeinit.asObservable().subscribe([this](rx::Unit) { ++released; }).disposed(bag);
        navigation->pushViewController(module.controller, false);
        view = module.controller->customView();
        driver.runUntilIdle();
    }

    std::weak_ptr<NewPasswordViewController> screen;
    std::shared_ptr<NewPasswordView> view;
    std::vector<std::string> digests;
    int cancels = 0, released = 0;
    // Last, so that the subscriptions end before the counters and the list they write to.
    rx::DisposeBag bag;
};

TEST_F(NewPasswordScreenTest, TwoMatchingPasswordsByTheRuleGoOnAsTheirDigest) {
    EXPECT_FALSE(view->btnNext()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnNext()->alpha(), 0.7);
    EXPECT_EQ(view->lblTitle()->text(), "Новый пароль");
    EXPECT_SCREENSHOT(*window, "new-password-empty");

    driver.type(view->tfPassword()->tfInput(), "Novyi-2025");
    // Differs from the password in its last digit only, so the rule is met and the mismatch is the
    // one thing wrong.
    driver.type(view->tfPasswordConfirm()->tfInput(), "Novyi-2024");
    driver.dismissKeyboard();
    driver.advance(300ms);
    EXPECT_EQ(view->tfPasswordConfirm()->lblError()->text(), "Пароли не совпадают");
    EXPECT_FALSE(view->btnNext()->isEnabled());
    EXPECT_SCREENSHOT(*window, "new-password-mismatch");

    // Changing the password to what the confirmation holds makes the pair match.
    driver.type(view->tfPassword()->tfInput(), "");
    // Typing an empty text just above puts the cursor in the password field without changing it.
    // One deletion then turns "Novyi-2025" into "Novyi-202", and the 4 makes it "Novyi-2024",
    // equal to the confirmation, which is not touched again.
    driver.deleteBackward(1);
    driver.type("4");
    EXPECT_TRUE(view->btnNext()->isEnabled());
    driver.tap(view->btnNext());
    // The output carries the digest of the edited password, once for the one tap.
    EXPECT_EQ(digests, std::vector<std::string>{sha256("Novyi-2024")});
    driver.tap(view->btnCancel()->btnAction());
    EXPECT_EQ(cancels, 1);
}

TEST_F(NewPasswordScreenTest, ItsReleaseIsReportedOnceItIsPopped) {
    driver.tap(view->headerView()->btnBack()->btnAction());
    driver.advance(500ms);
    // The fixture's strong pointer to the view must go first, or the screen's parts would not all
    // be released.
    view.reset();
    driver.runUntilIdle();
    EXPECT_TRUE(screen.expired());
    // Exactly one report: the owner of this step may rely on it to learn that the screen has gone.
    EXPECT_EQ(released, 1);
}

class PhoneInputScreenTest : public AuthScreenTest {
protected:
    // No module is made here because each test opens the screen with its own context.
    PhoneInputScreenTest() {
        useAppTexts();
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
    }

    void open(const RestorePasswordContext& context) {
        auto module = PhoneInputConfigurator::configure(context);
        // The digest is handed over before the screen appears, since the request needs it together
        // with the phone.
        module.module->moduleInput().password.accept(digest);
        module.module->moduleOutput().done.asObservable()
            .subscribe([this](const std::pair<corvel::Credentials, corvel::SessionInfo>& d) { done.push_back(d.first); })
            .disposed(bag);
        navigation->pushViewController(module.controller, false);
        view = module.controller->customView();
        driver.runUntilIdle();
    }

    // Taps send; the server starts the restore.
    void sendWithTheServerAccepting() {
        // Replaces whatever answer was set before, so it can follow a refusal in the same test.
        network->answer(Operation::startRestorePassword,
                        corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
        driver.tap(view->btnNext());
        driver.advance(100ms);
    }

    const std::string digest = sha256("Novyi-2025");
    std::shared_ptr<PhoneInputView> view;
    std::vector<corvel::Credentials> done;
    rx::DisposeBag bag;
};

TEST_F(PhoneInputScreenTest, ATypedPhoneStartsTheRestore) {
    open(RestorePasswordContext::auth());
    // The field takes the focus by itself, which is why the digits below are typed without a tap
    // on it.
    EXPECT_TRUE(view->tfPhone()->tfInput()->isFirstResponder());
    EXPECT_FALSE(view->btnNext()->isEnabled());
    EXPECT_EQ(view->tfPhone()->frame().size.width, PhoneInputView::phoneWidth);
    EXPECT_SCREENSHOT(*window, "phone-empty");
    driver.type("900");
    // Three digits are enough: with the +7 put before them the phone has five characters.
    EXPECT_TRUE(view->btnNext()->isEnabled());
    driver.type("1234567");
    network->answer(Operation::startRestorePassword, halden::NetworkServiceError::message("Пользователь не найден", 404));
    driver.tap(view->btnNext());
    // Checked before the clock moves, while the request is still open: the button spins and the
    // form takes no touches.
    EXPECT_TRUE(view->btnNext()->indicator()->isAnimating());
    EXPECT_FALSE(view->container()->isUserInteractionEnabled());
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Пользователь не найден");
    answerAlert(VedraAlertController::ResultAction::cancel);
    // The refusal leaves the phone in place, so the second attempt needs no typing.
    EXPECT_EQ(view->tfPhone()->tfInput()->text(), "+7 (900) 123-45-67");
    sendWithTheServerAccepting();
    // Two requests were sent but only the accepted one is reported as done.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].login, "+79001234567");
    EXPECT_EQ(done[0].password, digest);
    EXPECT_EQ(network->callsOf(Operation::startRestorePassword).size(), 2u);
}

TEST_F(PhoneInputScreenTest, TheProfilesPhoneIsShownAndCannotBeEdited) {
    open(RestorePasswordContext::profile("+79001234567"));
    EXPECT_EQ(view->tfPhone()->tfInput()->text(), "+7 (900) 123-45-67");
    // A phone taken from the profile cannot be changed, so the keyboard stays closed.
    EXPECT_FALSE(view->tfPhone()->tfInput()->isFirstResponder());
    EXPECT_EQ(view->lblInfo()->text(), "Мы отправим код для смены пароля");
    // The button is ready at once, with nothing typed.
    EXPECT_TRUE(view->btnNext()->isEnabled());
    EXPECT_SCREENSHOT(*window, "phone-profile");
    sendWithTheServerAccepting();
    ASSERT_EQ(done.size(), 1u);
    // The number is shown with the mask but sent without it.
    EXPECT_EQ(done[0].login, "+79001234567");
}

}  // namespace
