/*
 * Drives the sign-in coordinators through their screens with scripted network answers, and checks
 * which screen is on top, how deep the stack is and which outputs fire. The fixture starts the
 * sign-in coordinator on the shared navigation controller, so a test begins at the login. Answers
 * are set before the tap that asks for them. The list of child coordinators shows whether a flow
 * is still alive, which is why a test must let go of a flow's screens before it counts.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/AuthCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/RestorePasswordCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/RegistrationForm.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "Halden/Route.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;

class AuthCoordinatorTest : public AuthScreenTest {
protected:
    AuthCoordinatorTest() {
        useAppTexts();
        resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"RU"});
        // Shown on purpose before the start, so the first test can see that the bar was hidden
        // afterwards.
        navigation->setNavigationBarHidden(false, false);
        coordinator = AuthCoordinator::create(navigation);
        // The outputs are subscribed before `start`, so an event sent during the start would be
        // counted.
        coordinator->output.finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
        coordinator->output.cancel.asObservable().subscribe([this](rx::Unit) { ++cancels; }).disposed(bag);
        coordinator->start();
        driver.advance(500ms);
    }

    template <class Controller>
    std::shared_ptr<Controller> top() {
        // Half a second lets a push or pop end before the top is read. A controller of another
        // type gives null, so callers assert on the result before using it.
        driver.advance(500ms);
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }
    // No list at all counts as zero children, the same as an empty list.
    std::size_t children() const { return childCoordinators(*navigation).value_or(ChildCoordinatorList{}).size(); }

    std::shared_ptr<AuthCoordinator> coordinator;
    int finishes = 0, cancels = 0;
    rx::DisposeBag bag;
};

TEST_F(AuthCoordinatorTest, TheLoginIsTheWholeStackAndEachRestoreFlowLeavesWithItsFirstStep) {
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    const auto login = top<LoginViewController>();
    ASSERT_TRUE(login);
    EXPECT_EQ(children(), 1u);

    // The second round shows that the first left nothing behind: recovery opens again from the
    // same login, and the count again goes from 1 to 2 and back.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        driver.tap(login->customView()->btnRecoveryPassword());
        auto step = top<NewPasswordViewController>();
        ASSERT_TRUE(step);
        EXPECT_EQ(children(), 2u);
        driver.tap(step->customView()->btnCancel()->btnAction());
        // The test's own pointer would keep the first step alive, and the flow with it, so it is
        // dropped before the children are counted.
        step.reset();
        EXPECT_EQ(top<LoginViewController>(), login);
        EXPECT_EQ(children(), 1u) << "the flow went with its first step's view model";
    }
    EXPECT_EQ(finishes + cancels, 0);
}

TEST_F(AuthCoordinatorTest, TheRegistrationOpensItsDocumentsAndItsCodeCheckCanBeCancelled) {
    driver.tap(top<LoginViewController>()->customView()->lblRegistration());
    const auto form = top<RegistrationViewController>();
    ASSERT_TRUE(form);
    const auto view = form->customView();

    // Set before the link is tapped, as the tap is what asks for the text.
    network->answer(Operation::pdaText, corvel::PDAModel{"Текст согласия"}.toJson());
    const auto& text = view->txtAgreement()->text();
    // `find` gives a byte offset in UTF-8, while the tap takes a UTF-16 index, so the text before
    // the link is measured again. For example "Я " is 3 bytes but 2 units. The 1 added puts the
    // tap on the link's second character, clear of its edge.
    view->txtAgreement()->tapCharacter(uikit::utf16Length(text.substr(0, text.find("Согласие"))) + 1);
    const auto document = top<WebInfoViewController>();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->customView()->lblTitle()->text(), "Согласие на обработку персональных данных");
    EXPECT_EQ(document->customView()->textView()->text(), "Текст согласия");
    driver.tap(document->customView()->btnBack());
    // The same form object is on top again, so what was typed in it would still be there.
    EXPECT_EQ(top<RegistrationViewController>(), form);

    // The region is set straight in the service the form shares, which spares this test the region
    // screen.
    resolve<AccountService>()->selectedRegionRelay.accept(corvel::Region{.id = "reg-msk", .title = "Москва"});
    fillRegistrationForm(driver, *view);
    network->answer(Operation::startRegistration,
                    corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
    scrollToRegister(driver, *view);
    driver.tap(view->btnRegistration());
    const auto check = top<OTPCodeCheckViewController>();
    ASSERT_TRUE(check);
    // Login, form and code check make three, so the document screen really left the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    driver.tap(check->customView()->btnCancel()->btnAction());
    // Cancelling the code check ends the whole flow as a cancel and not as a finish; it does not
    // merely go one screen back.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(finishes, 0);
}

TEST_F(AuthCoordinatorTest, APasswordChangeFromTheProfileSendsTheAccountsPhoneAndSaysItChanged) {
    const auto profileRoot = uikit::UIViewController::create();
    // The login is replaced by a plain root, and a separate restore flow is started on the same
    // navigation controller, as if from a profile.
    navigation->setViewControllers({profileRoot}, false);
    const auto flow = RestorePasswordCoordinator::create(navigation, RestorePasswordCoordinator::Context::profile("+79001234567"));
    int flowFinishes = 0;
    flow->output.finish.asObservable().subscribe([&](rx::Unit) { ++flowFinishes; }).disposed(bag);
    flow->start();
    const auto step = top<NewPasswordViewController>();
    ASSERT_TRUE(step);
    driver.type(step->customView()->tfPassword()->tfInput(), "Drugoi-2025");
    driver.type(step->customView()->tfPasswordConfirm()->tfInput(), "Drugoi-2025");
    driver.tap(step->customView()->btnNext());
    const auto phone = top<PhoneInputViewController>();
    ASSERT_TRUE(phone);
    // The phone given to the flow is shown formatted, though nobody typed it here.
    EXPECT_EQ(phone->customView()->tfPhone()->tfInput()->text(), "+7 (900) 123-45-67");
    network->answer(Operation::startRestorePassword,
                    corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
    driver.tap(phone->customView()->btnNext());
    const auto check = top<OTPCodeCheckViewController>();
    ASSERT_TRUE(check);
    // What is sent is the bare number, without the brackets, spaces and dashes of the field.
    EXPECT_EQ((*network->callsOf(Operation::startRestorePassword).at(0).body)["login"], "+79001234567");
    network->answer(Operation::endRestorePassword, corvel::Json::object());
    // No button is tapped after this: the fourth digit is what sends the code. The answer to it
    // therefore has to be in place before the typing.
    driver.type(check->customView()->codeInput()->tfInput(), "1234");
    driver.advance(500ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Пароль изменён");
    // The alert is answered before the count is read, as the finish is expected once the customer
    // has confirmed.
    answerAlert(VedraAlertController::ResultAction::ok);
    EXPECT_EQ(flowFinishes, 1);
}

}  // namespace
