/*
 * Plays two whole sign-in journeys, registration and password recovery, through the real screens,
 * services and a loopback server, and checks what the customer sees at each turn. Two times run
 * side by side: the driver moves the app's animations and countdowns, while a virtual clock moves
 * the server's calendar. `until` is the base of all waiting; `settledTop`, `answerAlert`,
 * `chooseFirst` and `readDocument` build on it, and each leaves the screen to be settled again by
 * the next. Codes are read from the server's store, as no message is delivered. The bundle must
 * name the server before the container is filled.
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
#include "App/AppLayers/Presentation/Modules/Auth/AuthCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/RegistrationForm.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "App/TestSupport/TestDevice.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/Bundle.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/UITextView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Store.h"

namespace {

using namespace std::chrono_literals;
using Action = VedraAlertController::ResultAction;

// The sign-in flow from its coordinator on the app's real container, against the loopback back end over a demo
// store whose calendar the test moves (codes expire by it).
class AuthFlowJourneyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    AuthFlowJourneyTest() {
        // The server's host and certificate go into a copy of the bundle, and that copy becomes
        // the main one before the container is filled and the coordinator made. In another order,
        // a service could be built with the previous host.
        kits::Bundle bundle = previousBundle_;
        bundle.info.insert_or_assign("VedraServerHost", server->host());
        bundle.info.insert_or_assign("VedraServerCertificate", server->certificatePath().string());
        kits::Bundle::setMain(std::move(bundle));
        device.fillAppContainer();
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        coordinator = AuthCoordinator::create(navigation);
        // Counted from before the start, so a finish or cancel sent early would show in the
        // totals.
        coordinator->output.finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
        coordinator->output.cancel.asObservable().subscribe([this](rx::Unit) { ++cancels; }).disposed(bag);
        // Settings come before the first screen, so what the forms take from them, such as
        // document addresses and the password rule, is already held when they open.
        loadSettings();
        coordinator->start();
    }
    void TearDown() override { driver.checkEndOfTest(); }
    ~AuthFlowJourneyTest() override {
        // Pending work is dropped while the members it may point to are still alive; then the
        // process-wide screen bounds and bundle are put back.
        platform::RunLoop::main().discardPending();
        uikit::UIScreen::main().setBounds(savedScreen_);
        kits::Bundle::setMain(previousBundle_);
    }

    void loadSettings() {
        // Three states in one value: empty while the request runs, "" after success and the
        // error's description after a failure. The wait ends on either outcome, and the comparison
        // below prints the error if there is one.
        std::optional<std::string> outcome;
        resolve<GlobalSettingsService>()->fetchGlobalSettings().subscribe(
            [&] { outcome = ""; }, [&](const rx::Error& e) { outcome = e.description(); }).disposed(bag);
        // A failed assertion returns from this helper alone; as it is called in the constructor,
        // googletest then leaves out the test's body.
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return outcome.has_value(); }));
        ASSERT_EQ(outcome, "");
    }
    template <class T>
    static std::shared_ptr<T> resolve() {
        return DependencyProvider::resolve<T>();
    }
    // Lets animations, layout and the server's answers run until `condition` holds.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            // Layout is brought up to date before the condition looks, so it does not judge frames
            // or rows that are still waiting for a pass.
            window->layoutIfNeeded();
            return condition();
        });
    }
    // The screen on top, once its push has ended and no overlay or alert is over it.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() {
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            // Read afresh at each check, since the top changes while a push or pop is going on.
            top = std::dynamic_pointer_cast<Controller>(navigation->topViewController());
            // A wrong type, blocked touches or an open alert all mean "not yet" and not "failed":
            // the wait goes on until the screen can be tapped.
            if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents() || alert()) return false;
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        // `top` may hold the right controller even when the wait failed, for instance under an
        // overlay that never left. Null is given then, so the caller's assertion catches it.
        return settled ? top : nullptr;
    }
    std::shared_ptr<VedraAlertController> alert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Waits for the alert, reads its message and closes it with `action`.
    std::string answerAlert(Action action) {
        // The words returned here match no expected message, so a missing alert shows up as a
        // readable difference in the caller's comparison.
        if (!until([&] { return alert() && !uikit::UIApplication::shared().isIgnoringInteractionEvents(); })) return "no alert";
        const auto card = alert()->alert();
        // Copied before the tap, because the alert is on its way out afterwards.
        const std::string message = card->lblSubTitle()->text().value_or("");
        driver.tap(action == Action::ok ? card->btnOk() : card->btnCancel());
        // Waits for the dismissal, so the next step does not take this alert for a new one.
        until([&] { return !alert(); });
        return message;
    }
    // Picks the first row of the region or contract choice on top and applies it.
    template <class Controller>
    void chooseFirst() {
        const auto top = settledTop<Controller>();
        ASSERT_TRUE(top);
        const auto& view = *top->customView();
        // The screen can be settled before its rows exist, as they come with the server's answer;
        // `front` on an empty list would be undefined.
        ASSERT_TRUE(until([&] { return !view.selectionView()->stvContent()->arrangedSubviews().empty(); }));
        driver.tap(view.selectionView()->stvContent()->arrangedSubviews().front());
        driver.tap(view.btnApply());
    }
    // Taps the link of the registration form's agreement text that reads `link`, waits for the document screen,
    // answers what it shows (the page's title or the text) and goes back to the form with its back button.
    std::string readDocument(const RegistrationView& form, const std::string& link) {
        auto& agreement = *form.txtAgreement();
        const auto at = agreement.text().find(link);
        // The byte offset of the link is turned into a UTF-16 index, as a Cyrillic letter takes
        // two bytes but one unit. The 2 added aims at the link's third character: for "Условия"
        // that is "л". A link that is not in the text, or a tap that is not taken, is told by the
        // returned words.
        if (at == std::string::npos || !agreement.tapCharacter(uikit::utf16Length(agreement.text().substr(0, at)) + 2))
            return "no link " + link;
        const auto document = settledTop<WebInfoViewController>();
        // An alert can come in place of the document. It is closed here, so the form is usable
        // again and its message reaches the caller's comparison.
        if (!document) return alert() ? "alert: " + answerAlert(Action::cancel) : "no document";
        const auto& view = *document->customView();
        std::string shown;
        if (!view.textView()->isHidden()) {
            shown = view.textView()->text();
        } else if (until([&] { return !view.wkWebView()->isLoading() && view.wkWebView()->url(); })) {
            shown = view.wkWebView()->title();
        }
        // A failure replaces whatever was read, and its alert has to go before the back button can
        // be tapped.
        if (alert()) shown = "alert: " + answerAlert(Action::cancel);
        // The pop may still be running on return, so callers wait for the form with `settledTop`.
        driver.tap(view.btnBack());
        return shown;
    }
    // Takes the number as the store keeps it, with the leading 7 and no plus sign, such as
    // "79005550011".
    std::string codeSentTo(std::string_view phone) const { return server->store()->lastCode(phone); }
    bool restoreFlowGone() const {
        const auto children = childCoordinators(*navigation);
        // The one child left is the sign-in coordinator itself. A missing list gives false, so it
        // is not mistaken for a flow that ended.
        return children && children->size() == 1;
    }

    // The order of these members matters: the server's options use the device's home folder and
    // the clock, so both are declared before it and outlive it.
    TestDevice device;
    std::shared_ptr<platform::VirtualClock> serverClock =
        std::make_shared<platform::VirtualClock>(platform::WallTime(std::chrono::seconds(1'760'000'000)));
    std::shared_ptr<loopback::Server> server = std::make_shared<loopback::Server>(loopback::Server::Options{
        .store = std::make_shared<loopback::Store>(loopback::Store::Options{
            .folder = device.home.path() / "server", .seed = 7, .size = loopback::DemoSize::small, .clock = serverClock})});
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<AuthCoordinator> coordinator;
    int finishes = 0, cancels = 0;
    rx::DisposeBag bag;

private:
    // Though declared last, it is initialised before the constructor's body runs, so it holds the
    // bundle as it was before the server's entries went in.
    kits::Bundle previousBundle_ = kits::Bundle::main();
    uikit::CGRect savedScreen_;
};

TEST_F(AuthFlowJourneyTest, ANewCustomerRegistersWithTheCodeTheServerSent) {
    resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"RU"});
    const auto login = settledTop<LoginViewController>();
    ASSERT_TRUE(login);
    driver.tap(login->customView()->lblRegistration());
    auto form = settledTop<RegistrationViewController>();
    ASSERT_TRUE(form);
    const auto view = form->customView();

    // The region is chosen on its own screen here, so the choice has to travel through the account
    // service back to the form's field.
    driver.tap(view->btnRegion());
    chooseFirst<ProfileRegionViewController>();
    ASSERT_EQ(settledTop<RegistrationViewController>(), form) << "the region choice goes back to the form";
    const auto region = resolve<AccountService>()->selectedRegionRelay.value();
    ASSERT_TRUE(region);
    EXPECT_EQ(view->inputRegion()->tfInput()->text(), region->title);

    fillRegistrationForm(driver, *view);
    // What the customer accepts by registering can be read before: the pages of the server and the agreement's text.
    EXPECT_EQ(readDocument(*view, "Условия обслуживания"), "Условия обслуживания");
    // Waiting for the form after each document also proves that it is the same object, not a new
    // and empty form.
    ASSERT_EQ(settledTop<RegistrationViewController>(), form);
    EXPECT_EQ(readDocument(*view, "Политика конфиденциальности"), "Политика конфиденциальности");
    ASSERT_EQ(settledTop<RegistrationViewController>(), form);
    const std::string agreement = readDocument(*view, "Согласие на обработку");
    // The beginning is compared, as the agreement's text goes on after it.
    EXPECT_TRUE(agreement.starts_with("Я даю согласие на обработку")) << agreement;
    ASSERT_EQ(settledTop<RegistrationViewController>(), form);
    const auto retypePhone = [&](const std::string& digits) {
        // Typing nothing leaves the field focused, and the calls after it go to the focused field.
        // The 20 deletions are more than the 18 characters of a formatted number such as "+7 (900)
        // 123-45-67", so no old digit stays.
        driver.type(view->inputPhone()->tfInput(), "");
        driver.deleteBackward(20);
        driver.type(digits);
        driver.dismissKeyboard();
    };
    // The demo customer's number is taken: the server's refusal is shown and the form keeps what was typed.
    retypePhone(std::string(loopback::demoPhone).substr(1));
    ASSERT_TRUE(view->btnRegistration()->isEnabled());
    scrollToRegister(driver, *view);
    driver.tap(view->btnRegistration());
    EXPECT_EQ(answerAlert(Action::cancel), "Этот номер уже зарегистрирован");
    EXPECT_EQ(view->inputFirstName()->tfInput()->text(), "Анна");
    EXPECT_EQ(view->inputPassword()->tfInput()->text(), "Novyi-2025");
    EXPECT_TRUE(view->agreementCheckbox()->selected());
    // A number not yet registered gets past the refusal with the rest of the form untouched. It is
    // typed as 9005550011 and looked up in the store as 79005550011.
    retypePhone("9005550011");
    scrollToRegister(driver, *view);
    driver.tap(view->btnRegistration());
    const auto check = settledTop<OTPCodeCheckViewController>();
    ASSERT_TRUE(check);
    const auto field = check->customView()->codeInput()->tfInput();
    const std::string code = codeSentTo("79005550011");
    ASSERT_EQ(code.size(), 4u);

    // A wrong code that is wrong for certain: "1111" is used unless the server happened to send
    // just that, and then "2222". Four digits are enough to send it, with no button tapped.
    driver.type(field, code == "1111" ? "2222" : "1111");
    EXPECT_EQ(answerAlert(Action::cancel), "Неверный код");
    // The field is emptied after a refusal, so the right code can be typed at once without
    // deleting.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(view->inputFirstName()->tfInput()->text(), "Анна") << "the form beneath keeps what was typed";
    driver.type(field, code);
    EXPECT_EQ(answerAlert(Action::ok), "Учётная запись создана");
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(cancels, 0);
    // Registration also signs the customer in: tokens are stored and the account is loaded, with
    // no visit to the login.
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    EXPECT_EQ(resolve<AccountService>()->accountRelay.value()->firstName, "Анна");
}

TEST_F(AuthFlowJourneyTest, AForgottenPasswordIsRestoredPastAnExpiredCodeAndTheNewOneSignsIn) {
    const auto login = settledTop<LoginViewController>();
    ASSERT_TRUE(login);
    driver.tap(login->customView()->btnRecoveryPassword());
    auto newPassword = settledTop<NewPasswordViewController>();
    ASSERT_TRUE(newPassword);
    auto passwordView = newPassword->customView();
    driver.type(passwordView->tfPassword()->tfInput(), "Drugoi-2025");
    driver.type(passwordView->tfPasswordConfirm()->tfInput(), "Drugoi-2025");
    driver.dismissKeyboard();
    driver.tap(passwordView->btnNext());
    // The second tap comes before the push has had time to end; the stack count below shows that
    // it had no effect.
    driver.tap(passwordView->btnNext());
    const auto phone = settledTop<PhoneInputViewController>();
    ASSERT_TRUE(phone);
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "a second tap on next pushes nothing more";
    // No field is named, so the digits go to the one in focus: the phone screen has to focus its
    // field on opening.
    driver.type("9001234567");
    driver.tap(phone->customView()->btnNext());
    const auto check = settledTop<OTPCodeCheckViewController>();
    ASSERT_TRUE(check);
    const auto checkView = check->customView();
    // Read before the clock moves; this is the code that will be out of date when it is typed.
    const std::string firstCode = codeSentTo(loopback::demoPhone);

    // Six minutes later the code has expired: the server says so, and nothing typed on the way is lost.
    serverClock->setCurrentDate(serverClock->currentDate() + 6min);
    driver.type(checkView->codeInput()->tfInput(), firstCode);
    EXPECT_EQ(answerAlert(Action::cancel), "Срок действия кода истёк, запросите новый");
    EXPECT_EQ(phone->customView()->tfPhone()->tfInput()->text(), "+7 (900) 123-45-67");
    EXPECT_EQ(passwordView->tfPassword()->tfInput()->text(), "Drugoi-2025");
    // An expired code keeps the customer on the same code screen, from where a new one can be
    // asked for.
    EXPECT_EQ(navigation->topViewController(), check);

    // One second more than the minute the countdown runs, this time on the app's side, so the
    // resend button takes the countdown's place.
    driver.advance(61s);
    ASSERT_TRUE(until([&] { return !checkView->btnResend()->isHidden(); }));
    driver.tap(checkView->btnResend());
    // The label going back to a full minute is the sign that the resend went through. The store is
    // read after that, so it gives the new code and not the expired one.
    ASSERT_TRUE(until([&] { return checkView->lblResend()->text().value_or("").ends_with("01:00"); }));
    EXPECT_TRUE(checkView->btnResend()->isHidden());
    const std::string secondCode = codeSentTo(loopback::demoPhone);
    driver.type(checkView->codeInput()->tfInput(), secondCode);
    EXPECT_EQ(answerAlert(Action::ok), "Теперь войдите с новым паролем");
    // The test's pointers to the flow's first step are dropped, since they could keep the restore
    // flow in the child list and the wait below would then fail.
    newPassword.reset();
    passwordView.reset();
    ASSERT_EQ(settledTop<LoginViewController>(), login) << "the flow's end goes back to the login screen";
    ASSERT_TRUE(until([&] { return restoreFlowGone(); })) << "the restore flow leaves the child list";
    // Restoring a password does not sign in: no tokens are held until the new password is used at
    // the login.
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());

    const auto loginView = login->customView();
    driver.type(loginView->inputLogin()->tfInput(), "9001234567");
    driver.type(loginView->inputPassword()->tfInput(), "Drugoi-2025");
    driver.tap(loginView->btnLogIn());
    // After the password is accepted, the region and then the contract are still to be chosen; the
    // finish is awaited after both.
    chooseFirst<ProfileRegionViewController>();
    chooseFirst<ProfileContractViewController>();
    // A wait and not a plain check, because applying the contract may need the server's answer
    // before the flow ends.
    ASSERT_TRUE(until([&] { return finishes == 1; }));
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
}

}  // namespace
