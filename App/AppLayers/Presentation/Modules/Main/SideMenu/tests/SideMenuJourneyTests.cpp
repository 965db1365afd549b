/*
 * Walks through the side menu against a running loopback server, so requests, web pages and
 * refusals are real exchanges and not canned answers. The fixture signs in, loads the start-up
 * data and shows a window; a test then starts the coordinator and moves between screens with
 * tapEntry() and back(). Since replies arrive in real time while animations follow the test clock,
 * waiting goes through until(), which drives both. settledTop() builds on it to return a screen
 * only when it can be used.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuFixture.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/kits/web/WebPageView.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using namespace std::chrono_literals;

// The side menu's flow on the app's container against the loopback back end over its demo store, signed in and
// with the start-up data loaded as after launch.
class SideMenuJourneyTest : public LoopbackAppTest {
protected:
    // The rendering backend is started once for the suite, before the first fixture creates its
    // window.
    static void SetUpTestSuite() { render::Backend::start(); }

    SideMenuJourneyTest() {
        uikit::UIApplication::shared().setUrlOpener(opener);
        // The screen is shared by the whole process, so its size is remembered before it is
        // changed and put back in the destructor.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        // Signing in comes first: the tokens must be in the keychain before the start-up data is
        // fetched for that user.
        resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
        bool loaded = false;
        // The error handler does nothing on purpose of its own: a failed fetch leaves `loaded`
        // false, and the wait below then ends with a failed expectation.
        resolve<StartDataFetcher>()->fetch().subscribe([&](rx::Unit) { loaded = true; }, [](const rx::Error&) {}).disposed(bag);
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return loaded; }));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->setNavigationBarHidden(true, false);
        // An empty screen for the menu to be presented over.
        navigation->pushViewController(uikit::UIViewController::create(), false);
    }
    // Undoes what the test left in process-wide objects: the opener, the strings and the screen's
    // size. Later tests in the same process would otherwise see them.
    ~SideMenuJourneyTest() override {
        uikit::UIApplication::shared().setUrlOpener(nullptr);
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // Waits on two clocks at once: the main loop runs for the server's replies, and each poll
    // moves the test clock by 50 ms for animations and timers, then lays out. The condition is
    // checked after that step, so one that is true at once still advances 50 ms; the tests use
    // this to let a tap take effect. Returns false if the wait ends without the condition being
    // met.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // The screen on top of the menu's own stack once nothing covers it.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() {
        // Looked up afresh on each poll, because the top screen may still be changing. It is
        // accepted when it has the wanted type, the application takes input again and no activity
        // view lies directly on it; a tap made sooner could be lost.
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            top = std::dynamic_pointer_cast<Controller>(menu->subContainer()->topViewController());
            if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        // A screen of the right type that never became free is given up as null, so callers assert
        // on the result.
        return settled ? top : nullptr;
    }
    // Waits for the menu to be on top first, so it can follow back() directly. A failed assertion
    // leaves only this helper; the test goes on and stops at its own check of the next screen.
    void tapEntry(int row) {
        const auto sideMenu = settledTop<SideMenuViewController>();
        ASSERT_TRUE(sideMenu);
        driver.select(sideMenu->customView()->tvMenu(), {0, row});
    }
    // Pops without animation, then lets one step pass so that the menu is laid out again.
    void back() {
        menu->subContainer()->popViewController(false);
        until([] { return true; });
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    // Held strongly by the fixture, so the flow stays alive for the whole test without a child
    // list.
    std::shared_ptr<MenuCoordinator> menu;
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};

TEST_F(SideMenuJourneyTest, TheRulesAreReadAnOfficeIsCalledFromTheMapAndAQuestionIsSent) {
    menu = MenuCoordinator::create(navigation);
    menu->start();

    tapEntry(1);
    const auto rules = settledTop<WebInfoViewController>();
    ASSERT_TRUE(rules);
    const auto& page = rules->customView()->wkWebView();
    // A page that has not begun to load is not loading either, so the address is required as well.
    ASSERT_TRUE(until([&] { return !page->isLoading() && page->url(); }));
    EXPECT_EQ(page->title(), "Правила");
    back();

    tapEntry(0);
    const auto contacts = settledTop<ContactsViewController>();
    ASSERT_TRUE(contacts);
    const auto view = contacts->customView();
    // Three quarters across is the middle of the right half, which selects the map. For a control
    // 300 wide that is x = 225.
    driver.tap(view->tabSegment(), {view->tabSegment()->bounds().width() * 0.75, view->tabSegment()->bounds().height() / 2});
    until([] { return true; });
    auto& map = *view->mapView()->mapWindow()->map();
    // The placemarks appear some time after the tab is shown, so the first one is taken only once
    // there is one.
    ASSERT_TRUE(until([&] { return !map.mapObjects().placemarks().empty(); }));
    const auto placemark = map.mapObjects().placemarks().front();
    // The tap goes to the middle of the placemark's frame, in the map view's own coordinates.
    const auto frame = view->mapView()->frameOf(*placemark);
    driver.tap(view->mapView(), {frame.midX(), frame.midY()});
    until([] { return true; });
    // The card has a model only after an office was picked, so this confirms that the tap hit the
    // placemark before the call button is pressed.
    ASSERT_TRUE(view->contactView()->model());
    driver.tap(view->contactView()->btnCall());
    ASSERT_EQ(opener->opened.size(), 1u);
    // The first placemark stands for the first office of the first city that has both coordinates.
    const corvel::Office* tapped = nullptr;
    for (const auto& office : resolve<GlobalSettingsService>()->contactsRelay.value().value().at(0).offices)
        if (!tapped && office.lat && office.lon) tapped = &office;
    ASSERT_TRUE(tapped && tapped->phone);
    std::string dialled = "tel://";
    for (const char c : *tapped->phone)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '+') dialled += c;
    EXPECT_EQ(opener->opened[0], dialled);
    back();

    tapEntry(3);
    const auto feedback = settledTop<FeedbackViewController>();
    ASSERT_TRUE(feedback);
    const auto form = feedback->customView();
    ASSERT_TRUE(driver.type(form->tfMessage()->tfInput(), "Когда будет отгрузка?"));
    until([] { return true; });
    // The form is filled from the account, which may have an address or not. One is typed only
    // when it is missing, since send stays off without it.
    if (form->tfEmail()->tfInput()->text().empty()) {
        ASSERT_TRUE(driver.type(form->tfEmail()->tfInput(), "ivan@vedra.example"));
    }
    until([] { return true; });
    ASSERT_TRUE(form->btnSend()->isEnabled());
    driver.tap(form->btnSend());
    // The tap only starts the request, so the test waits until the server has received the
    // question.
    ASSERT_TRUE(until([&] { return server->received(halden::Operation::createQuestion).size() == 1; }));
}

TEST_F(SideMenuJourneyTest, AQuestionPastTheLimitIsRefusedWithAMessageStatingTheLimit) {
    menu = MenuCoordinator::create(navigation);
    menu->start();
    tapEntry(3);
    const auto feedback = settledTop<FeedbackViewController>();
    ASSERT_TRUE(feedback);
    const auto form = feedback->customView();
    std::string tooLong;
    // One character past the limit of 4000. Each is two bytes in UTF-8, so the text is 8002 bytes
    // long, while the limit in the refusal is stated in characters.
    for (int i = 0; i < 4001; ++i) tooLong += "ж";
    // A paste goes to whichever field has the focus, so the message takes it first.
    form->tfMessage()->tfInput()->becomeFirstResponder();
    driver.paste(tooLong);
    until([] { return true; });
    // The form does not hold back a long text: send stays on, and the refusal comes from the
    // server.
    ASSERT_TRUE(form->btnSend()->isEnabled());
    driver.tap(form->btnSend());
    // The common error alert shows the back end's refusal.
    std::shared_ptr<VedraAlertController> shown;
    until([&] {
        // The alert may be presented by the feedback screen or by the container around it, so both
        // are tried. The first one found is kept and not overwritten by later polls.
        for (const auto& presenter : {feedback->presentedViewController(), menu->subContainer()->presentedViewController()})
            if (!shown) shown = std::dynamic_pointer_cast<VedraAlertController>(presenter);
        return shown != nullptr;
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->alert()->lblSubTitle()->text(), "Слишком длинный вопрос: не больше 4000 символов");
}

}  // namespace
