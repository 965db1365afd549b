/*
 * Opens the launch screen through its configurator with scripted server answers and checks what
 * the customer would see: the artwork, the loading overlay, the retry alert and the moment the
 * screen finishes. The fixture scripts a good answer for the three requests, and a test replaces
 * one of them before `open()` to cause a failure. Virtual time then carries the answers and
 * animations forward, so a check placed between two `advance` calls sees a definite phase. The
 * screen size and the localized strings are shared by the whole process, so the fixture puts them
 * back after a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchView.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewController.h"
#include "App/AppLayers/Presentation/Modules/Launch/tests/LaunchWindow.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Corvel/Contact/Contact.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "platform/core/Log.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIScreen.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;

// The launch screen built by its configurator from the app's container over the fake network, in the root
// navigation container of a phone window of 390 × 844 points, driven on virtual time. Signed out: the screen
// asks for the country, the contacts and the global settings.
class LaunchScreenTest : public AppContainerTest {
protected:
    // Google Test runs this once, before the first test of the suite, so the fonts are in place
    // before any screenshot is taken.
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    // Good answers are the starting point, so a test scripts only the request it wants to fail.
    LaunchScreenTest() {
        network->answer(Operation::getCountry, country());
        network->answer(Operation::getContacts,
                        corvel::Json::array({corvel::Contact{.id = "1", .title = "Офис"}.toJson()}));
        network->answer(Operation::getGlobalSetting, settings());
    }
    // The main screen gets the same 390 × 844 size as the window. The insets of 47 at the top and
    // 34 at the bottom are what the layout test measures against.
    void SetUp() override {
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        launch.window->setSafeAreaInsets({47, 0, 34, 0});
    }
    // The strings and the screen bounds live in shared objects. Left changed, they would reach the
    // tests that run afterwards in the same process.
    void TearDown() override {
        AppContainerTest::TearDown();
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    static corvel::Json country() { return corvel::CountryCodeResponce{.countryCode = "RU"}.toJson(); }
    static corvel::Json settings() {
        return corvel::GlobalSetting{.lastSyncDate = 200,
                                     .pdaId = "pda-1",
                                     .serviceTerms = "terms",
                                     .privacyPolicy = "policy",
                                     .passwordComplexity = ".{8,}"}
            .toJson();
    }
    // The text given here ends up as the last line of the alert's message, below the localized
    // sentence.
    void fail(Operation operation) {
        network->answer(operation, halden::NetworkServiceError::message("Сервис недоступен", 503));
    }
    // The operations asked of the server so far.
    std::vector<Operation> sent() const {
        std::vector<Operation> operations;
        for (const auto& call : network->calls) operations.push_back(call.operation);
        return operations;
    }
    // Waits out the alert's fade-in and taps one of its buttons.
    void answer(VedraAlertController::ResultAction action) {
        // The fade-in has to run before the tap. The second wait below lets the alert go and,
        // after a retry, lets the new answers arrive.
        driver.advance(300ms);
        // The local pointer keeps the alert controller alive while the tap dismisses it.
        const auto shown = launch.alert();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(shown);
        const auto& card = shown->alert();
        driver.tap(action == VedraAlertController::ResultAction::ok ? card->btnOk() : card->btnCancel());
        driver.advance(300ms);
    }

    // As a member of the derived fixture, the window is created after the base class has been
    // constructed and is destroyed before it.
    LaunchWindow launch{{0, 0, 390, 844}};

private:
    // The bounds found by `SetUp`, given back by `TearDown`.
    uikit::CGRect savedScreen_;
};

TEST_F(LaunchScreenTest, TheOverlayCoversTheArtworkWhileTheDataLoads) {
    // With answers due at 500 ms, the checks at 300 ms fall in the middle of loading.
    network->delay = 500ms;
    launch.open();
    const auto view = std::dynamic_pointer_cast<LaunchView>(launch.screen.lock()->view());
    ASSERT_TRUE(view);
    // Later subviews are drawn above earlier ones, so the overlay has to be the last. Comparing
    // the whole list also shows that nothing else was added.
    EXPECT_EQ(view->subviews(), (std::vector<std::shared_ptr<uikit::UIView>>{view->ivCity(), view->ivText(),
                                                                             view->ivLogo(), launch.overlay()}));
    driver.advance(300ms);
    ASSERT_TRUE(launch.overlay());
    EXPECT_EQ(launch.overlay()->frame(), view->bounds());
    EXPECT_TRUE(launch.overlay()->aivLoading()->isAnimating());
    EXPECT_SCREENSHOT(*launch.window, "launch-loading");

    // 300 + 200 ms reaches the 500 ms delay exactly: the answers are in and `finish` has been
    // sent, but the fade-out has not had time to run.
    driver.advance(200ms);
    EXPECT_EQ(launch.finishes, 1);
    // The overlay fades out, then goes.
    ASSERT_TRUE(launch.overlay());
    driver.advance(300ms);
    EXPECT_FALSE(launch.overlay());
    EXPECT_FALSE(launch.alert());
    EXPECT_SCREENSHOT(*launch.window, "launch-loaded");
}

TEST_F(LaunchScreenTest, ArtworkFollowsTheSafeArea) {
    launch.open();
    driver.advance(400ms);
    const auto view = std::dynamic_pointer_cast<LaunchView>(launch.screen.lock()->view());
    // The logo starts 24 points below the top inset of 47, so at y = 71.
    EXPECT_EQ(view->ivLogo()->frame().origin, (uikit::CGPoint{20, 47 + 24}));
    EXPECT_EQ(view->ivText()->frame().minX(), 20);
    EXPECT_EQ(view->ivText()->frame().minY(), view->ivLogo()->frame().maxY() + 54);
    EXPECT_EQ(view->ivCity()->frame().minX(), 0);
    // The city picture runs down to the window's edge at 844 and ignores the bottom inset of 34.
    EXPECT_EQ(view->ivCity()->frame().maxY(), 844);
    // A screen pushed over it would show a back arrow without text.
    const auto& back = launch.screen.lock()->navigationItem().backBarButtonItem;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "");
}

TEST_F(LaunchScreenTest, AFailureShowsTheRetryAlertInTheTableTextsOrTheirKeys) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> table;
        std::string title;
        std::string message;
        std::string retry;
        std::string cancel;
    };
    // With an empty table a text falls back to its key. The cancel title is shown in capitals in
    // both cases, so even the key becomes COMMON_CANCEL, while the retry title is shown as it
    // stands.
    const Case cases[] = {
        {"texts",
         {{"common_error", "Ошибка"},
          {"launch_faliedToLoadNeccesaryData", "Не удалось загрузить данные"},
          {"launch_retry_title", "ПОВТОРИТЬ"},
          {"common_cancel", "Отмена"}},
         "Ошибка",
         "Не удалось загрузить данные\nСервис недоступен",
         "ПОВТОРИТЬ",
         "ОТМЕНА"},
        {"keys",
         {},
         "common_error",
         "launch_faliedToLoadNeccesaryData\nСервис недоступен",
         "launch_retry_title",
         "COMMON_CANCEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationService::shared()->replaceStrings(c.table);
        // The settings, which would bring a table of their own, are ended when the contacts fail.
        fail(Operation::getContacts);
        launch.open();
        // Time stops at the moment the failure arrives, before any of the fade-out has run.
        driver.advance(network->delay);
        // The overlay is on its way out when the alert comes.
        ASSERT_TRUE(launch.overlay());
        EXPECT_TRUE(launch.overlay()->isHiding());
        const auto shown = launch.alert();
        ASSERT_TRUE(shown);
        const auto& card = shown->alert();
        EXPECT_EQ(card->lblTitle()->text(), c.title);
        EXPECT_EQ(card->lblSubTitle()->text(), c.message);
        EXPECT_EQ(card->btnOk()->title(uikit::UIControl::State::normal), c.retry);
        EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), c.cancel);
        // The background close button is not in the view tree, so it cannot be tapped.
        EXPECT_FALSE(shown->btnCloseBg()->superview());
        driver.advance(300ms);
        EXPECT_FALSE(launch.overlay());
        if (std::string(c.name) == "texts") {
            EXPECT_SCREENSHOT(*launch.window, "launch-error");
        }
        // Closing the alert leaves the window free for the next case, which opens a new screen in
        // it.
        answer(VedraAlertController::ResultAction::cancel);
    }
}

TEST_F(LaunchScreenTest, RetryLoadsEverythingAgainAndFinishes) {
    fail(Operation::getGlobalSetting);
    launch.open();
    driver.advance(network->delay);
    // The good answer has to be in place before the tap, because the retry sends its requests
    // while `answer` runs. Clearing the calls leaves just the retry's requests in `sent()`.
    network->answer(Operation::getGlobalSetting, settings());
    network->calls.clear();
    answer(VedraAlertController::ResultAction::ok);
    EXPECT_FALSE(launch.alert());
    EXPECT_EQ(sent(), (std::vector{Operation::getCountry, Operation::getContacts, Operation::getGlobalSetting}));
    EXPECT_EQ(launch.finishes, 1);
}

// After Cancel the screen waits without overlay and sends nothing; when the customer comes back to the app the
// retry is offered again.
TEST_F(LaunchScreenTest, CancelThenReturningToTheAppOffersTheRetryAgain) {
    auto& app = uikit::UIApplication::shared();
    fail(Operation::getCountry);
    launch.open();
    driver.advance(network->delay);
    ASSERT_TRUE(launch.alert());
    // Coming back while the alert is still up shows no second one.
    app.enterForeground();
    // A second alert would be presented on top of the first one.
    EXPECT_FALSE(launch.alert()->presentedViewController());

    answer(VedraAlertController::ResultAction::cancel);
    EXPECT_FALSE(launch.alert());
    EXPECT_FALSE(launch.overlay());
    network->calls.clear();
    // Ten seconds of virtual time would bring out a retry that ran by itself.
    driver.advance(10s);
    EXPECT_TRUE(sent().empty());
    // Becoming active does not bring the alert back; entering the foreground does.
    app.becomeActive();
    EXPECT_FALSE(launch.alert());

    app.enterForeground();
    ASSERT_TRUE(launch.alert());
    // The server's text is still in the message, so the error outlives the alert that first showed
    // it.
    EXPECT_EQ(launch.alert()->alert()->lblSubTitle()->text(), "launch_faliedToLoadNeccesaryData\nСервис недоступен");
    network->answer(Operation::getCountry, country());
    answer(VedraAlertController::ResultAction::ok);
    EXPECT_EQ(launch.finishes, 1);

    // Once loaded, a return to the app asks for nothing.
    app.enterForeground();
    EXPECT_FALSE(launch.alert());
}

TEST_F(LaunchScreenTest, ReplacedScreenIsReleasedWithItsViewModel) {
    // The capture has to exist before the screen is released, since it is then that the messages
    // are written.
    platform::ScopedLogCapture log;
    launch.open();
    driver.advance(400ms);
    ASSERT_EQ(launch.finishes, 1);
    // Only a weak pointer is kept, so the test itself does not hold the view model alive.
    const auto weakViewModel = std::weak_ptr<const LaunchViewModelProtocol>(
        std::dynamic_pointer_cast<LaunchViewController>(launch.screen.lock())->viewModel());

    // The replacement is animated, so time has to pass before the release can be checked.
    launch.navigation->setViewControllers({uikit::UIViewController::create()}, true);
    driver.advance(1s);
    EXPECT_TRUE(launch.screen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(log.contains("\U0001F480LaunchViewController dead"));
    EXPECT_TRUE(log.contains("\U0001F480LaunchViewModel dead"));
}

}  // namespace
