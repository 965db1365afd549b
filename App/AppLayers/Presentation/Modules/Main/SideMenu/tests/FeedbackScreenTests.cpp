/*
 * Drives the feedback form as a pushed screen: the driver taps and types, and the checks read the
 * views, the recorded network calls and two screenshots. The fixture's constructor fills the
 * account, region and contacts before a test calls open(), so the form already has its data when
 * it is built. From there the tests send a question, switch to the phone channel and back, raise
 * the keyboard or leave the screen. The clock moves through settle(), so whatever must happen
 * before a reaction completes is done ahead of that call.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuScreenTest.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

using namespace std::chrono_literals;

// Holds strong references to the controller and its view once open() has run; both are null before
// that, so choose() can only follow it.
class FeedbackScreenTest : public SideMenuScreenTest {
protected:
    FeedbackScreenTest() {
        // An empty object is enough of an answer for a send to count as successful and bring up
        // the thanks.
        network->answer(halden::Operation::createQuestion, corvel::Json::object());
        resolve<AccountService>()->accountRelay.accept(
            corvel::Account{.login = "79001234567", .email = "ivan@vedra.example", .firstName = "Иван"});
        // The id has to match a city in twoCities: "msk" is the first one, whose two offices make
        // the two rows of the phone channel.
        resolve<AccountService>()->selectedRegionRelay.accept(corvel::Region{.id = "msk", .title = "Москва"});
        resolve<GlobalSettingsService>()->contactsRelay.accept(twoCities);
    }
    void open() {
        auto module = FeedbackConfigurator::configure();
        controller = module.controller;
        view = controller->customView();
        push(controller);
    }
    // The channel is the position in the radio group: 0 is the e-mail form, 1 the list of offices.
    // The second of settling lets the switch finish before the views are read.
    void choose(int channel) {
        driver.tap(view->radioGroupView()->itemsStack()->arrangedSubviews().at(std::size_t(channel)));
        settle(1s);
    }

    std::shared_ptr<FeedbackViewController> controller;
    std::shared_ptr<FeedbackView> view;
};

TEST_F(FeedbackScreenTest, TheFormStartsWithTheAccountsAddressAndSendOffUntilAMessageIsTyped) {
    open();
    EXPECT_EQ(view->tfEmail()->tfInput()->text(), "ivan@vedra.example");
    EXPECT_FALSE(view->btnSend()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnSend()->alpha(), 0.7);
    EXPECT_SCREENSHOT(*window, "feedback-email");

    ASSERT_TRUE(driver.type(view->tfMessage()->tfInput(), "Когда привезут заказ?"));
    settle();
    EXPECT_TRUE(view->btnSend()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnSend()->alpha(), 1.0);

    // The clear button belongs to the field being edited, so the address has to take the focus
    // from the message first. The message stays typed, which leaves the empty address as the only
    // reason for send to go off.
    driver.tap(view->tfEmail()->tfInput());
    driver.tapClearButton();
    settle();
    EXPECT_FALSE(view->btnSend()->isEnabled()) << "a cleared address cannot be sent to";
}

TEST_F(FeedbackScreenTest, ADoubleTapOnSendSendsOneQuestionAndShowsTheThanks) {
    open();
    ASSERT_TRUE(driver.type(view->tfMessage()->tfInput(), "Когда привезут заказ?"));
    settle();

    driver.tap(view->btnSend());
    // No time passes between the two taps, so the second one arrives while the first question is
    // still unanswered.
    driver.tap(view->btnSend());
    settle(1s);

    EXPECT_EQ(network->callsOf(halden::Operation::createQuestion).size(), 1u);
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->alert()->lblSubTitle()->text(), "Спасибо! Мы ответим в ближайшее время");
}

TEST_F(FeedbackScreenTest, ThePhoneChannelShowsTheRegionsOfficesInPlaceOfTheForm) {
    open();
    choose(1);

    EXPECT_TRUE(view->tfEmail()->isHidden());
    EXPECT_TRUE(view->btnSend()->isHidden());
    EXPECT_FALSE(view->tvListContacts()->isHidden());
    EXPECT_EQ(view->tvListContacts()->numberOfRows(0), 2);
    // Row 1 is office "2", built without a phone. The cast gives null for a missing cell or one of
    // another type, hence the assertion before it is used.
    const auto secondRow = std::dynamic_pointer_cast<ContactCellModel::Cell>(view->tvListContacts()->cellForRow({0, 1}));
    ASSERT_TRUE(secondRow);
    EXPECT_TRUE(secondRow->cargoView()->btnCall()->isHidden()) << "the second office has no phone to call";
    EXPECT_SCREENSHOT(*window, "feedback-phone");

    choose(0);
    EXPECT_FALSE(view->tfEmail()->isHidden());
    EXPECT_TRUE(view->tvListContacts()->isHidden());
}

// The send button stands at the bottom of the screen: while the message is typed it comes up above the keyboard
// with the fields, and goes back down with it.
TEST_F(FeedbackScreenTest, TypingAMessageKeepsTheSendButtonAboveTheKeyboard) {
    open();
    // Gives a view's frame as seen on the screen. Converting to a null view yields window
    // coordinates, which don't change when the window scrolls its bounds to make room for the
    // keyboard; subtracting the bounds' origin does account for it. With an origin of 300, a
    // button at y 780 in the window is seen at 480.
    const auto onScreen = [&](const uikit::UIView& v) {
        auto frame = v.convert(v.bounds(), nullptr);
        frame.origin.y -= window->bounds().origin.y;
        return frame;
    };
    ASSERT_TRUE(driver.type(view->tfMessage()->tfInput(), "Когда привезут заказ?"));
    settle();
    // y grows downwards, so a view stands clear of the keyboard when its maxY is at most this
    // value.
    const auto keyboardTop = screenHeight - uikit::Keyboard::shared().visibleHeight();
    EXPECT_LE(onScreen(*view->btnSend()).maxY(), keyboardTop);
    EXPECT_LE(onScreen(*view->tfMessage()).maxY(), keyboardTop);
    EXPECT_GE(onScreen(*view->tfEmail()).minY(), window->safeAreaInsets().top) << "the address stays in sight too";

    driver.dismissKeyboard();
    settle();
    EXPECT_EQ(window->bounds().origin.y, 0);
}

// The phone list is built again each time the phone channel is chosen; a row kept through that dials the phone
// its office has now.
TEST_F(FeedbackScreenTest, APhoneRowKeptThroughARebuildDialsTheOfficesPhoneAsItIsNow) {
    open();
    choose(1);
    // twoCities is const, so the changed phone goes into a copy.
    auto fresh = twoCities;
    fresh[0].offices[0].phone = "+7 (495) 765-43-21";
    resolve<GlobalSettingsService>()->contactsRelay.accept(fresh);
    // Leaving the phone channel and choosing it again is what rebuilds the list from the contacts
    // just accepted.
    choose(0);
    choose(1);

    const auto row = std::dynamic_pointer_cast<ContactCellModel::Cell>(view->tvListContacts()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    driver.tap(row->cargoView()->btnCall());
    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://+74957654321"});
}

TEST_F(FeedbackScreenTest, GoingBackReleasesTheScreen) {
    open();
    // The fixture's own strong references are dropped first. After that the navigation stack is
    // what should keep the controller alive, so the weak pointer expires after the pop unless
    // something else, such as a closure, still holds on to it.
    std::weak_ptr<FeedbackViewController> released = controller;
    controller.reset();
    view.reset();

    navigation->popViewController(false);
    settle(1s);

    EXPECT_TRUE(released.expired());
}

}  // namespace
