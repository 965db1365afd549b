/*
 * Runs the profile tab from end to end with real views, the main run loop and a loopback server.
 * The test drives the screens and waits with until, which moves time, layout and the loop forward
 * together. Saved values are read back from the server through the gateway, apart from what the
 * screen shows. The steps build on each other: a last name left unsaved has to survive the e-mail
 * change, and the password set in the profile is the one used to sign in at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/ProfileCoordinator.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/store/Store.h"
#include "server/testing/StoreServerTest.h"

namespace {

using namespace std::chrono_literals;
using Action = VedraAlertController::ResultAction;
using loopback::testing::await;

// The demo customer, signed in against the loopback back end, runs the profile tab from its coordinator: new
// names, a new e-mail address confirmed with the code the server mailed, a new password confirmed with the code
// it texted, then logs out and signs in again with the new password.
class ProfileJourneyTest : public LoopbackAppTest {
protected:
    // Runs once, before the first fixture creates its window.
    static void SetUpTestSuite() { render::Backend::start(); }

    ProfileJourneyTest() {
        // The screen is shared by the whole process, so its bounds are kept here and put back by
        // the destructor for the tests that follow.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~ProfileJourneyTest() override {
        // Work still queued may refer to this test's objects. It is discarded here because the
        // members are destroyed after this body ends.
        platform::RunLoop::main().discardPending();
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    void signIn() {
        // The order matters. The tokens are stored first so that the later requests go out as the
        // signed-in user, and the country is fetched before the account because fetchAccount takes
        // it as its argument.
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
        await(resolve<GlobalSettingsService>()->fetchGlobalSettings());
        await(resolve<CountryService>()->fetchCountry());
        await(resolve<AccountService>()->fetchAccount(resolve<CountryService>()->countryResponce.value()));
    }
    bool until(const std::function<bool()>& condition) {
        // Each pass advances the driver by 50 ms and lays out the window before testing the
        // condition, so animations and constraints have moved on by the time it is read. The
        // result is false if the condition was not met.
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // The screen on top, once its push has ended and no overlay or alert is over it.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() {
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            top = std::dynamic_pointer_cast<Controller>(navigation->topViewController());
            // A top screen of another type casts to null and the wait goes on. Ignored interaction
            // events mean that a transition is still running.
            if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents() || alert()) return false;
            // Looks at the direct subviews of the screen's view, where a busy overlay would cover
            // the controls.
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        // After a failed wait `top` may still hold a screen that is covered or moving, so null is
        // returned in its place.
        return settled ? top : nullptr;
    }
    std::shared_ptr<VedraAlertController> alert() const {
        // With nothing presented the cast gives null, so callers can use the result as a yes or
        // no.
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Waits for the alert, reads its title and closes it with `action`.
    std::string answerAlert(Action action) {
        // Waits until the alert can take a tap, as it ignores input while appearing. On failure
        // the text takes the place of a title, so a comparison shows what went wrong.
        if (!until([&] { return alert() && !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }))
            return "no alert";
        const auto card = alert()->alert();
        // Copied before the tap, since the alert goes away after it.
        const std::string title = card->lblTitle()->text().value_or("");
        driver.tap(action == Action::ok ? card->btnOk() : card->btnCancel());
        // The result is not checked here. An alert that stayed open would make the next settledTop
        // return null.
        until([&] { return !alert(); });
        return title;
    }
    // Asks the gateway directly, so the answer is the server's record and not the account held by
    // AccountService.
    corvel::Account serverAccount() { return await(resolve<halden::AccountAPIGateway>()->getAccountData("RU")); }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};

TEST_F(ProfileJourneyTest, NamesEmailAndPasswordChangeThenTheNewPasswordSignsIn) {
    signIn();
    // serverAccount reads the account for "RU", so the signed-in country has to be the same.
    ASSERT_EQ(resolve<CountryService>()->countryResponce.value()->countryCode, "RU");
    auto coordinator = ProfileCoordinator::create(navigation);
    coordinator->start();
    // From here the navigation controller's child list is what keeps the coordinator alive.
    coordinator.reset();
    auto profile = settledTop<ProfileViewController>();
    ASSERT_TRUE(profile);
    const auto view = profile->customView();
    // The phone in its field shows that the account has loaded into the form, so typing can begin.
    ASSERT_TRUE(until([&] { return view->tfPhone()->tfInput()->text() == loopback::demoPhone; }));

    // New names.
    ASSERT_TRUE(driver.focus(view->tfFirstName()->tfInput()));
    // More deletions than the name has letters, so the field is empty before the new name is
    // typed. A letter left over would show up in the server check below.
    driver.deleteBackward(20);
    driver.type("Пётр");
    ASSERT_TRUE(driver.focus(view->tfPatronomycName()->tfInput()));
    driver.deleteBackward(20);
    driver.type("Ильич");
    // The save button appears once the form differs from the saved account.
    ASSERT_TRUE(until([&] { return !view->wrapBtnSave()->isHidden(); }));
    driver.tap(view->btnSave());
    // The button hides again when the save is done. Reading the server before that could return
    // the old names.
    ASSERT_TRUE(until([&] { return view->wrapBtnSave()->isHidden(); }));
    auto stored = serverAccount();
    EXPECT_EQ(stored.firstName, "Пётр");
    EXPECT_EQ(stored.patronymic, "Ильич");
    // This field was not touched, so saving the other two must leave it alone.
    EXPECT_EQ(stored.lastName, "Петров");

    // A last name typed and not saved yet, then a new e-mail address, confirmed with the code mailed to it.
    ASSERT_TRUE(driver.focus(view->tfLastName()->tfInput()));
    // "Петров" has six letters, so twenty deletions clear it.
    driver.deleteBackward(20);
    driver.type("Сидоров");
    // Confirms that the edit is pending. It is left unsaved on purpose while the e-mail flow runs
    // over this screen.
    ASSERT_TRUE(until([&] { return !view->wrapBtnSave()->isHidden(); }));
    const std::string newEmail = "petr.petrov@vedra.example";
    driver.tap(view->tfEmail()->tfInput());
    const auto edit = settledTop<EmailEditViewController>();
    ASSERT_TRUE(edit);
    driver.type(edit->customView()->tfEmail()->tfInput(), newEmail);
    driver.tap(edit->customView()->btnNext());
    const auto emailCheck = settledTop<OTPCodeCheckViewController>();
    ASSERT_TRUE(emailCheck);
    // Codes are stored by recipient: the new address here, and the account's phone in the password
    // change.
    const std::string emailCode = server->store()->lastCode(newEmail);
    // An absent code stops the test here, before a wait on the code check can fail for a less
    // obvious reason.
    ASSERT_EQ(emailCode.size(), 4u);
    // No button is tapped afterwards: completing the four digits submits the code.
    driver.type(emailCheck->customView()->codeInput()->tfInput(), emailCode);
    EXPECT_EQ(answerAlert(Action::ok), "Готово");
    // It must be the same profile object, since a rebuilt one would have lost the unsaved last
    // name.
    ASSERT_EQ(settledTop<ProfileViewController>(), profile);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // The address changes on screen when the account has loaded again, so the checks on the
    // unsaved edit wait for that.
    ASSERT_TRUE(until([&] { return view->tfEmail()->tfInput()->text() == newEmail; }));
    EXPECT_EQ(serverAccount().email, newEmail);
    // The account loaded again after the code check leaves the unsaved edit, which is still offered for saving.
    EXPECT_EQ(view->tfLastName()->tfInput()->text(), "Сидоров");
    EXPECT_EQ(view->tfFirstName()->tfInput()->text(), "Пётр");
    ASSERT_FALSE(view->wrapBtnSave()->isHidden());
    driver.tap(view->btnSave());
    ASSERT_TRUE(until([&] { return view->wrapBtnSave()->isHidden(); }));
    // Shows that the edit was still a working one and could be saved after the reload.
    EXPECT_EQ(serverAccount().lastName, "Сидоров");

    // A new password, confirmed with the code texted to the account's phone.
    driver.tap(view->btnRecoveryPassword());
    const auto newPassword = settledTop<NewPasswordViewController>();
    ASSERT_TRUE(newPassword);
    driver.type(newPassword->customView()->tfPassword()->tfInput(), "Novyi-2026");
    driver.type(newPassword->customView()->tfPasswordConfirm()->tfInput(), "Novyi-2026");
    driver.dismissKeyboard();
    driver.tap(newPassword->customView()->btnNext());
    const auto phone = settledTop<PhoneInputViewController>();
    ASSERT_TRUE(phone);
    // Nothing is typed on this step, because the profile passed the account's phone to the flow
    // when it started.
    driver.tap(phone->customView()->btnNext());
    const auto passwordCheck = settledTop<OTPCodeCheckViewController>();
    ASSERT_TRUE(passwordCheck);
    driver.type(passwordCheck->customView()->codeInput()->tfInput(), server->store()->lastCode(loopback::demoPhone));
    // Checks that an alert came and was closed, without fixing its title.
    EXPECT_NE(answerAlert(Action::ok), "no alert");
    ASSERT_EQ(settledTop<ProfileViewController>(), profile);

    // Log out: the tokens and the account go, and the app is told to show the sign-in.
    int logouts = 0;
    // Subscribed before the tap so that the signal is counted, and the count of one below also
    // rules out a repeat.
    resolve<LogoutService>()->output.didLogout.asObservable().subscribe([&](rx::Unit) { ++logouts; }).disposed(bag);
    driver.tap(view->btnLogout());
    // Logging out asks first, and ok is the answer that goes through with it.
    EXPECT_EQ(answerAlert(Action::ok), "Выйти из учётной записи?");
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
    EXPECT_FALSE(resolve<AccountService>()->accountRelay.value());

    // The sign-in screen takes the new password.
    auto login = LoginConfigurator::configure();
    int signedIn = 0;
    login.module->moduleOutput().finish.asObservable().subscribe([&](rx::Unit) { ++signedIn; }).disposed(bag);
    // Replaces the whole stack, so the login screen is the root and the profile is no longer on
    // it.
    navigation->setViewControllers({login.controller}, false);
    const auto loginView = login.controller->customView();
    // Any controller type will do here, as the call serves to wait until the login screen can take
    // input.
    ASSERT_TRUE(settledTop<uikit::UIViewController>());
    driver.type(loginView->inputLogin()->tfInput(), std::string(loopback::demoPhone).substr(1));
    driver.type(loginView->inputPassword()->tfInput(), "Novyi-2026");
    driver.tap(loginView->btnLogIn());
    // An alert ends the wait too, so a refused sign-in fails on the next check without using up
    // the time limit.
    ASSERT_TRUE(until([&] { return signedIn == 1 || alert() != nullptr; }));
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    // The relay was empty after logging out, so this name comes from an account loaded by the new
    // sign-in.
    EXPECT_EQ(resolve<AccountService>()->accountRelay.value()->firstName, "Пётр");
}

}  // namespace
