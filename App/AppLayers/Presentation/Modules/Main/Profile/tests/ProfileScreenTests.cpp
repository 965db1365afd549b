/*
 * Drives the profile and e-mail edit screens with simulated taps and typing, and checks what the
 * views show, which requests went out and what the services hold. A test scripts the network's
 * reply and sets service state, then calls its fixture's open(), which builds the module, puts the
 * controller into the navigation stack and settles. The account load goes out and is answered
 * inside open(), so a reply scripted afterwards comes too late for it. Later replies, such as
 * those to a save, are scripted just before the tap that needs them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/tests/ProfileTabTest.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;
using Action = VedraAlertController::ResultAction;

std::string shown(const TextInputView& input) {
    return input.tfInput()->text();
}

class ProfileScreenTest : public ProfileTabTest {
protected:
    // The reply to getAccountData and the service state a test depends on must be in place before
    // this call, since the final settle() delivers the account to the form. Subscriptions add up
    // in the bag: a test that opens twice and counts outputs would have to empty it in between.
    void open() {
        auto module = ProfileConfigurator::configure();
        const auto& out = module.module->moduleOutput();
        out.changeEmail.asObservable().subscribe([this](rx::Unit) { ++emailChanges; }).disposed(bag);
        resolve<LogoutService>()->output.didLogout.asObservable().subscribe([this](rx::Unit) { ++logouts; }).disposed(bag);
        controller = module.controller;
        navigation->setViewControllers({controller}, false);
        view = controller->customView();
        settle();
    }

    std::shared_ptr<ProfileViewController> controller;
    std::shared_ptr<ProfileView> view;
    int emailChanges = 0, logouts = 0;
    // Declared last and so destroyed first: the subscriptions write through this into the counters
    // and have to end before those go away.
    rx::DisposeBag bag;
};

TEST_F(ProfileScreenTest, TheLoadedAccountFillsTheFormAndOnlyARealEditShowsTheSave) {
    answerAccount();
    resolve<AccountService>()->selectedContractRelay.accept(std::nullopt);
    open();
    EXPECT_EQ(network->callsOf(Operation::getAccountData).size(), 1u);
    EXPECT_EQ(view->contractInfo()->lblTitle()->text(), "Договор не выбран");
    EXPECT_EQ(view->contractView()->title(), "Договор не выбран");
    EXPECT_EQ(view->regionView()->title(), "Москва");
    EXPECT_EQ(shown(*view->tfPhone()), "79001234567");
    EXPECT_EQ(shown(*view->tfEmail()), "demo@vedra.example");
    EXPECT_EQ(shown(*view->tfFirstName()), "Иван");
    EXPECT_EQ(shown(*view->tfPatronomycName()), "Сергеевич");
    EXPECT_EQ(shown(*view->tfLastName()), "Петров");
    // The phone is read-only even in the home country, whose code RU the base fixture sets; the
    // names can be edited there.
    EXPECT_FALSE(view->tfPhone()->isUserInteractionEnabled());
    EXPECT_TRUE(view->tfFirstName()->isUserInteractionEnabled());
    EXPECT_TRUE(view->wrapBtnSave()->isHidden());
    EXPECT_TRUE(view->wrapModeTesterView()->isHidden());
    EXPECT_FALSE(view->wrapBtnRecoveryPassword()->isHidden());
    EXPECT_EQ(controller->title(), "Профиль");
    // The fields' boxes line up with the rows' texts above them and end as far from the right edge.
    const auto onScreen = [](const uikit::UIView& v) { return v.convert(v.bounds(), nullptr); };
    const auto rowText = onScreen(*view->regionView()->lblTitle());
    for (const auto& field : {view->tfPhone(), view->tfEmail(), view->tfFirstName(), view->tfPatronomycName(), view->tfLastName()}) {
        EXPECT_DOUBLE_EQ(onScreen(*field).minX(), rowText.minX());
        // The margins are equal on both sides: if the row's text began at x = 20, a field would
        // have to end at 390 - 20 = 370.
        EXPECT_DOUBLE_EQ(onScreen(*field).maxX(), window->bounds().width() - rowText.minX());
    }
    EXPECT_SCREENSHOT(*window, "profile-loaded");

    // One more letter makes the name differ from the loaded one and brings up the save; deleting
    // it restores the name and hides the save again. The offer rests on a comparison, not on the
    // mere fact of typing.
    ASSERT_TRUE(driver.type(view->tfFirstName()->tfInput(), "а"));
    settle();
    EXPECT_FALSE(view->wrapBtnSave()->isHidden());
    driver.deleteBackward();
    settle();
    EXPECT_TRUE(view->wrapBtnSave()->isHidden());
}

TEST_F(ProfileScreenTest, AFailedSaveShowsTheAlertAndKeepsWhatWasTyped) {
    answerAccount();
    open();
    ASSERT_TRUE(driver.focus(view->tfLastName()->tfInput()));
    // Six deletions empty the field, one for each letter of the demo account's last name; a name
    // of another length needs another count here.
    driver.deleteBackward(6);
    driver.type("Сидоров");
    settle();
    network->answer(Operation::saveAccountData, halden::NetworkServiceError::message("Сервер недоступен", 503));
    driver.tap(view->btnSave());
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Сервер недоступен");
    EXPECT_EQ(shown(*view->tfLastName()), "Сидоров");
    EXPECT_FALSE(view->wrapBtnSave()->isHidden());
    EXPECT_SCREENSHOT(*window, "profile-save-error");
    answerAlert(Action::cancel);

    // This answer takes the place of the refusal for the same operation. Its body is an empty
    // object, so the last name found in the account afterwards comes from the edit that was sent,
    // not from the reply.
    network->answer(Operation::saveAccountData, corvel::Json::object());
    driver.tap(view->btnSave());
    settle();
    EXPECT_FALSE(alert()) << (alert() ? alert()->alert()->lblSubTitle()->text().value_or("") : "");
    EXPECT_EQ(network->callsOf(Operation::saveAccountData).size(), 2u);
    EXPECT_TRUE(view->wrapBtnSave()->isHidden());
    EXPECT_EQ(resolve<AccountService>()->accountRelay.value()->lastName, "Сидоров");
    EXPECT_EQ(shown(*view->tfLastName()), "Сидоров");
}

// The e-mail change's code check loads the account again while the profile waits under it with an edit not yet
// saved: that field keeps the edit, the others show the loaded account, and the save stays offered.
TEST_F(ProfileScreenTest, AnUnsavedEditOutlivesAReloadOfTheAccount) {
    answerAccount();
    open();
    ASSERT_TRUE(driver.focus(view->tfFirstName()->tfInput()));
    driver.deleteBackward(4);
    driver.type("Пётр");
    // With the keyboard down the field is no longer being edited, so the text has to survive the
    // reload without the help of the focus.
    driver.dismissKeyboard();
    settle();
    ASSERT_FALSE(view->wrapBtnSave()->isHidden());

    // The reloaded account differs in e-mail and last name but still has the old first name, so a
    // reload that overwrote the edit would show Иван again.
    auto reloaded = demoAccount();
    reloaded.email = "petr@vedra.example";
    reloaded.lastName = "Сидоров";
    // The second round delivers the same account once more: the edit must also stand after one
    // reload has already been merged with it.
    for (int reload = 1; reload <= 2; ++reload) {
        SCOPED_TRACE(reload);
        resolve<AccountService>()->accountRelay.accept(reloaded);
        settle();
        EXPECT_EQ(shown(*view->tfEmail()), "petr@vedra.example");
        EXPECT_EQ(shown(*view->tfFirstName()), "Пётр");
        EXPECT_EQ(shown(*view->tfLastName()), "Сидоров");
        EXPECT_EQ(shown(*view->tfPatronomycName()), "Сергеевич");
        EXPECT_FALSE(view->wrapBtnSave()->isHidden());
    }

    network->answer(Operation::saveAccountData, corvel::Json::object());
    driver.tap(view->btnSave());
    settle();
    const auto saves = network->callsOf(Operation::saveAccountData);
    ASSERT_EQ(saves.size(), 1u);
    // The request merges both sources: the first name was typed, while the last name came with the
    // reload.
    EXPECT_EQ(saves[0].body->at("firstName"), "Пётр");
    EXPECT_EQ(saves[0].body->at("lastName"), "Сидоров");
    EXPECT_TRUE(view->wrapBtnSave()->isHidden());
    EXPECT_EQ(shown(*view->tfFirstName()), "Пётр");
}

TEST_F(ProfileScreenTest, LogoutAndDeletionGoOnOnlyAfterYes) {
    answerAccount();
    resolve<KeychainService>()->setAuthTokens(corvel::AuthTokens{.accessToken = "a", .refreshToken = "r", .accountId = "1"});
    open();
    driver.tap(view->btnLogout());
    settle(300ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblTitle()->text(), "Выйти из учётной записи?");
    answerAlert(Action::cancel);
    EXPECT_EQ(logouts, 0);

    driver.tap(view->btnDeleteAccount());
    settle(300ms);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblTitle()->text(), "Удалить учётную запись? Это действие нельзя отменить");
    answerAlert(Action::cancel);
    EXPECT_TRUE(network->callsOf(Operation::blockAccount).empty());

    network->answer(Operation::blockAccount, corvel::Json::object());
    // No settle() is needed before the answer: answerAlert() first runs 300 ms itself, in which
    // the alert comes up.
    driver.tap(view->btnDeleteAccount());
    answerAlert(Action::ok);
    settle();
    EXPECT_EQ(network->callsOf(Operation::blockAccount).size(), 1u);
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
}

TEST_F(ProfileScreenTest, TheEmailFieldOnlyLeadsToTheEmailChange) {
    answerAccount();
    open();
    // The tap goes to the inner field, the one that would take the focus; the screen turns it into
    // the changeEmail output, and no keyboard follows.
    driver.tap(view->tfEmail()->tfInput());
    settle();
    EXPECT_EQ(emailChanges, 1);
    EXPECT_FALSE(view->tfEmail()->tfInput()->isFirstResponder());
    EXPECT_FALSE(uikit::Keyboard::shared().isVisible());
}

TEST_F(ProfileScreenTest, OutsideTheHomeCountryTheNamesAndEmailAreReadOnlyAndThePasswordChangeHidden) {
    resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"EN"});
    answerAccount();
    open();
    for (const auto& field : {view->tfEmail(), view->tfFirstName(), view->tfPatronomycName(), view->tfLastName()})
        EXPECT_FALSE(field->isUserInteractionEnabled());
    EXPECT_TRUE(view->wrapBtnRecoveryPassword()->isHidden());
    driver.tap(view->tfEmail()->tfInput());
    EXPECT_EQ(emailChanges, 0);
}

TEST_F(ProfileScreenTest, TheListEndsAboveTheKeyboard) {
    answerAccount();
    open();
    const auto bottom = [&] { return view->mainStack()->frame().maxY(); };
    const auto resting = bottom();
    ASSERT_TRUE(driver.focus(view->tfFirstName()->tfInput()));
    settle();
    const auto keyboard = uikit::Keyboard::shared().visibleHeight();
    // With a height of 0 the next check would hold even if the list had not moved.
    ASSERT_GT(keyboard, 0);
    EXPECT_DOUBLE_EQ(bottom(), resting - keyboard);
    driver.pan(view->scrollView(), {0, -100});
    settle();
    EXPECT_FALSE(uikit::Keyboard::shared().isVisible()) << "dragging the list sends the keyboard down";
    EXPECT_DOUBLE_EQ(bottom(), resting);
}

// In the profile tab, above the tab bar: the screen lays its list out above the keyboard itself, so nothing else
// moves it; the header slides only as far as the list scrolled, and the field being edited shows whole between the
// header and the list's bottom.
TEST_F(ProfileScreenTest, TheEditedFieldShowsBetweenTheHeaderAndTheKeyboardAndOnlyTheListMoves) {
    struct Case {
        const char* name;
        // A getter instead of the field itself, because open() builds a new view for each case and
        // the field can only be looked up once that view exists.
        std::function<std::shared_ptr<TextInputView>(const ProfileView&)> field;
        // What happens once the field has the focus: typing (the save button comes under the list), a taller keyboard.
        std::string typed;
        uikit::CGFloat keyboardTaller;
    };
    const auto firstName = [](const ProfileView& v) { return v.tfFirstName(); };
    const auto patronymic = [](const ProfileView& v) { return v.tfPatronomycName(); };
    const auto lastName = [](const ProfileView& v) { return v.tfLastName(); };
    const std::vector<Case> cases{
        {"the first name", firstName, "", 0},
        {"the last name", lastName, "", 0},
        {"the last name, typed into", lastName, "а", 0},
        {"the patronymic, then a taller keyboard", patronymic, "", 120},
        {"the last name, typed into, then a taller keyboard", lastName, "а", 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerAccount();
        const auto tabs = uikit::UITabBarController::create();
        tabs->setViewControllers({navigation, uikit::UINavigationController::create()}, false);
        // The tab controller becomes the root before open(), so the screen is laid out above the
        // tab bar from the start.
        window->setRootViewController(tabs);
        open();
        const auto& list = *view->scrollView();
        const auto& header = *view->headerView();
        const auto resting = list.contentOffset().y;
        const auto inWindow = [&](const uikit::UIView& part) { return part.convert(part.bounds(), window.get()); };
        const auto bannerAtRest = inWindow(*view->contractInfo());
        const auto listBottomAtRest = inWindow(list).maxY();

        const auto field = c.field(*view);
        ASSERT_TRUE(driver.tap(field->tfInput()));
        ASSERT_TRUE(field->tfInput()->isFirstResponder());
        // Typing brings the save button up under the list, which leaves the list less room than
        // the keyboard alone would.
        if (!c.typed.empty()) driver.type(c.typed);
        if (c.keyboardTaller > 0) driver.setKeyboardHeight(uikit::Keyboard::defaultSystemKeyboardHeight + c.keyboardTaller);
        settle();
        ASSERT_TRUE(uikit::Keyboard::shared().isVisible());
        EXPECT_EQ(view->wrapBtnSave()->isHidden(), c.typed.empty());

        EXPECT_EQ(window->bounds().origin.y, 0) << "the screen is not lifted";
        EXPECT_EQ(list.contentInset().bottom, 0) << "nor its list's inset grown";
        // 844 is the height of the fixture's window, so this is the keyboard's upper edge: a
        // keyboard of 336 points would put it at 508.
        const auto keyboardTop = 844 - uikit::Keyboard::shared().visibleHeight();
        const auto listFrame = inWindow(list);
        EXPECT_LE(listFrame.maxY(), keyboardTop);
        const auto scrolled = list.contentOffset().y - resting;
        EXPECT_GE(scrolled, 0);
        // The header follows the scroll until it is fully out. With a header of 60 points, a
        // scroll of 25 puts its top at max(-60, -25) = -25, and a scroll of 90 at max(-60, -90) =
        // -60.
        EXPECT_EQ(inWindow(header).minY(), std::max(-header.bounds().height(), -scrolled))
            << "the header slides as far as the list scrolled, no further";
        // The header's top is 0 at rest, so its current top is also the distance the contract
        // banner must have moved.
        EXPECT_EQ(inWindow(*view->contractInfo()).minY(), bannerAtRest.minY() + inWindow(header).minY());

        // This local hides the shown() function above; it is the field's box in window
        // coordinates.
        const auto shown = inWindow(*field);
        EXPECT_GE(shown.minY(), inWindow(header).maxY()) << "below the header";
        EXPECT_LE(shown.maxY(), listFrame.maxY()) << "above the list's bottom";
        EXPECT_GT(shown.height(), 40) << "the whole field, not its label alone";

        driver.dismissKeyboard();
        driver.setKeyboardHeight(uikit::Keyboard::defaultSystemKeyboardHeight);
        settle();
        // Where something was typed the save button stays under the list, so the list ends higher
        // than at rest by the button's height.
        EXPECT_EQ(inWindow(list).maxY(), listBottomAtRest - (c.typed.empty() ? 0 : view->wrapBtnSave()->frame().height()))
            << "the list comes back down";
        // The stack returns to the window before this round's tab controller is destroyed, and is
        // emptied so that the next open() starts afresh. The names list and header refer into the
        // view released here and must not be used after the resets.
        window->setRootViewController(navigation);
        navigation->setViewControllers({}, false);
        controller.reset();
        view.reset();
        settle();
    }
}

TEST_F(ProfileScreenTest, ATesterSeesTheBlockAndSwitchingOnShowsTheCountries) {
    auto tester = demoAccount();
    tester.isTester = true;
    answerAccount(tester);
    open();
    const auto block = view->testerModeView();
    EXPECT_FALSE(view->wrapModeTesterView()->isHidden());
    EXPECT_EQ(block->lblCurrentCountryValue()->text(), "Россия");
    EXPECT_TRUE(block->rgCountries()->isHidden());
    driver.scroll(view->scrollView(), {0, 400});
    settle();
    EXPECT_SCREENSHOT(*window, "profile-tester");

    const auto requests = network->callsOf(Operation::getAccountData).size();
    // Switching on shows the countries in place of the current one and sends no request: after the
    // choice below, the count has grown by one, not two.
    driver.tap(block->swMode());
    settle();
    EXPECT_FALSE(block->rgCountries()->isHidden());
    EXPECT_TRUE(block->stvCurrentCountryContainer()->isHidden());
    // Asserted, not just expected, because the next step takes the item at index 1.
    ASSERT_EQ(block->rgCountries()->itemsStack()->arrangedSubviews().size(), 2u);
    driver.tap(block->rgCountries()->itemsStack()->arrangedSubviews()[1]);
    settle();
    EXPECT_EQ(network->callsOf(Operation::getAccountData).size(), requests + 1);
    EXPECT_EQ(resolve<CountryService>()->countryResponce.value()->countryCode, "EN");
    EXPECT_FALSE(view->tfFirstName()->isUserInteractionEnabled());
    EXPECT_TRUE(view->wrapBtnRecoveryPassword()->isHidden());

    // Switching off puts the code back to RU, moves the choice back to the first country and loads
    // the account again, the second request since the count was taken.
    driver.tap(block->swMode());
    settle();
    EXPECT_EQ(resolve<CountryService>()->countryResponce.value()->countryCode, "RU");
    EXPECT_EQ(network->callsOf(Operation::getAccountData).size(), requests + 2);
    EXPECT_TRUE(view->tfFirstName()->isUserInteractionEnabled());
    EXPECT_EQ(block->rgCountries()->select(), 0);
}

class EmailEditScreenTest : public ProfileTabTest {
protected:
    void open() {
        // An empty screen lies under the edit screen, so the back button has something to return
        // to; the last test expects just that one to remain.
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
        auto module = EmailEditConfigurator::configure();
        module.module->moduleOutput().done.asObservable()
            .subscribe([this](const std::pair<corvel::StartChangingAccountEmailParams, corvel::SessionInfo>&) { ++done; })
            .disposed(bag);
        controller = module.controller;
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }

    std::shared_ptr<EmailEditViewController> controller;
    std::shared_ptr<EmailEditView> view;
    int done = 0;
    rx::DisposeBag bag;
};

TEST_F(EmailEditScreenTest, TheButtonWakesOnlyForAnAddressAndSendsItOnce) {
    open();
    EXPECT_TRUE(view->tfEmail()->tfInput()->isFirstResponder());
    EXPECT_FALSE(view->btnNext()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnNext()->alpha(), 0.7);
    EXPECT_EQ(view->lblTitle()->text(), "Смена e-mail");
    EXPECT_SCREENSHOT(*window, "email-edit-empty");

    driver.type("new@vedra.example");
    settle();
    EXPECT_TRUE(view->btnNext()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnNext()->alpha(), 1.0);
    EXPECT_SCREENSHOT(*window, "email-edit-filled");

    network->answer(Operation::startChangingAccountEmail,
                    corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
    // The reply takes a second, so the second tap falls while the first request is under way and
    // must send nothing. The wait of 1500 ms outlasts the delay; after the default 500 ms the
    // reply would still be pending and done would be 0.
    network->delay = 1s;
    driver.tap(view->btnNext());
    driver.tap(view->btnNext());
    settle(1500ms);
    EXPECT_EQ(network->callsOf(Operation::startChangingAccountEmail).size(), 1u);
    EXPECT_EQ(done, 1);
}

TEST_F(EmailEditScreenTest, ATapOutsideTheFieldPutsTheKeyboardAwayAndATapOnItBringsItBack) {
    open();
    ASSERT_TRUE(uikit::Keyboard::shared().isVisible());
    driver.tap(view->lblInfo());
    settle();
    EXPECT_FALSE(view->tfEmail()->tfInput()->isFirstResponder());
    EXPECT_FALSE(uikit::Keyboard::shared().isVisible());
    driver.tap(view->tfEmail());
    settle();
    EXPECT_TRUE(view->tfEmail()->tfInput()->isFirstResponder());
    EXPECT_TRUE(uikit::Keyboard::shared().isVisible());
}

TEST_F(EmailEditScreenTest, ARefusalShowsTheAlertAndTheScreenIsReleasedWhenPopped) {
    open();
    driver.type("taken@vedra.example");
    network->answer(Operation::startChangingAccountEmail, halden::NetworkServiceError::message("Адрес занят", 400));
    driver.tap(view->btnNext());
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Адрес занят");
    EXPECT_EQ(done, 0);
    answerAlert(Action::cancel);
    EXPECT_TRUE(view->btnNext()->isEnabled());

    // Weak pointers are taken while the screen is alive, and the fixture's own strong pointers are
    // reset before the check. If the controller and its view model still held each other after the
    // pop, for instance through a subscription, these would not expire.
    const std::weak_ptr<EmailEditViewController> weakController = controller;
    const std::weak_ptr<EmailEditViewModelProtocol> weakModel = controller->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModel.expired());
}

}  // namespace
