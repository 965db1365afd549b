/*
 * Drives the region choice through real pushes, taps and simulated time, with network answers set
 * by the tests. Each test opens the screen on the fixture's navigation stack, then checks the
 * visible texts, overlay, alert and top controller. Rows are compared as texts, where a leading
 * asterisk marks the selected one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/tests/ProfileScreenTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Region;
using halden::Operation;
using namespace std::chrono_literals;

// Holds strong pointers to the open controller and its view, so a test about their release must
// reset both.
class ProfileRegionScreenTest : public ProfileScreenTestCase {
protected:
    // The regions member is initialised before this body runs, so it can be read here although it
    // is declared further down.
    ProfileRegionScreenTest() {
        // The settings bring the text table with them.
        corvel::GlobalSetting settings;
        settings.uiMessages = {LocalizationService::shared()->strings().begin(),
                               LocalizationService::shared()->strings().end()};
        for (const auto& region : regions)
            settings.availableRegions.push_back({.objectId = region, .phone = "", .timeOffset = 3});
        resolve<GlobalSettingsService>()->settingsRelay.accept(settings);
        // A loaded account makes saves go over the network; its first region is the row that
        // starts out selected.
        resolve<AccountService>()->accountRelay.accept(
            corvel::Account{.login = "79001234567", .firstName = "Иван", .region = regions[0]});
    }
    // Opens the choice as the profile tab does: pushed, and popped again on `done`.
    void open(ProfileRegionViewModel::Context context) {
        ProfileRegionConfigurator::push(
            *navigation, context, [this] { navigation->popViewController(false); }, flowBag, false);
        // The push is not animated, so the new controller is on top already. The cast gives null
        // if some other screen is there.
        controller = std::dynamic_pointer_cast<ProfileRegionViewController>(navigation->topViewController());
        ASSERT_TRUE(controller);
        view = controller->customView();
        settle();
    }

    // The order matters: tests address rows by index, so 2 is the last region.
    const std::vector<Region> regions = {{.id = "r-msk", .title = "Москва и Московская область"},
                                         {.id = "r-spb", .title = "Санкт-Петербург"},
                                         {.id = "r-tula", .title = "Тула"}};
    std::shared_ptr<ProfileRegionViewController> controller;
    std::shared_ptr<ProfileRegionView> view;
    rx::DisposeBag flowBag;
};

TEST_F(ProfileRegionScreenTest, TitleAndBackButtonByContext) {
    struct Case {
        ProfileRegionViewModel::Context context;
        const char* title;
        bool back;
    };
    // Login and registration share a title but differ in the back button; profile has its own
    // title.
    for (const auto& c : {Case{ProfileRegionViewModel::Context::login, "Выберите регион", false},
                          Case{ProfileRegionViewModel::Context::registration, "Выберите регион", true},
                          Case{ProfileRegionViewModel::Context::profile, "Регион", true}}) {
        SCOPED_TRACE(c.title);
        open(c.context);
        EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), c.title);
        EXPECT_EQ(view->headerView()->displayCentralContent(), c.back);
        EXPECT_EQ(view->btnApply()->currentTitle(), "Применить");
        EXPECT_EQ(rowTexts(*view),
                  (std::vector<std::string>{"*Москва и Московская область", "Санкт-Петербург", "Тула"}));
        EXPECT_TRUE(view->btnApply()->isEnabled());
        // Takes the screen off again so that the next case starts from the same stack.
        navigation->popViewController(false);
    }
}

TEST_F(ProfileRegionScreenTest, SavingCoversTheScreenThenPopsWithTheAccountMoved) {
    network->answer(Operation::saveAccountData, corvel::Json::object());
    // Long enough to look at the screen in mid-save: at 400 ms the answer is still pending, and a
    // further second takes the clock to 1.4 s, past it.
    network->delay = 1s;
    // The login context changes the header, not the save route: with an account loaded, the region
    // still goes to the server.
    open(ProfileRegionViewModel::Context::login);
    EXPECT_SCREENSHOT(*window, "region-login");

    driver.tap(rows(*view)[2]);
    settle();
    // Taken while the screen is alive, to find out at the end whether anything still holds it.
    std::weak_ptr<ProfileRegionViewController> weakController = controller;
    driver.tap(view->btnApply());
    driver.advance(400ms);
    settle();
    EXPECT_TRUE(overlayShown(*view));
    EXPECT_SCREENSHOT(*window, "region-saving");

    driver.advance(1s);
    settle();
    // `done` has run the flow's callback, which popped back to the screen beneath.
    EXPECT_EQ(navigation->topViewController(), previous);
    EXPECT_EQ(resolve<AccountService>()->accountRelay.value()->region, regions[2]);
    // The fixture's own references go first; after that, an expired weak pointer shows that
    // neither the stack nor a subscription retains the controller.
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
}

TEST_F(ProfileRegionScreenTest, AFailedSaveHidesTheOverlayShowsTheAlertAndKeepsTheChoice) {
    network->answer(Operation::saveAccountData, halden::NetworkServiceError::message("Сервер недоступен", 503));
    open(ProfileRegionViewModel::Context::profile);
    driver.tap(rows(*view)[1]);
    driver.tap(view->btnApply());
    // First the answer arrives, then another 400 ms pass before the overlay and alert are checked.
    driver.advance(network->delay);
    driver.advance(400ms);
    settle();
    EXPECT_FALSE(overlayShown(*view));
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->alert()->lblSubTitle()->text(), "Сервер недоступен");
    // A failure sends no `done`, so the screen is not popped.
    EXPECT_EQ(navigation->topViewController(), controller);
    // The asterisk stays on the tapped row, not on the account's region, so the user can retry.
    EXPECT_EQ(rowTexts(*view), (std::vector<std::string>{"Москва и Московская область", "*Санкт-Петербург", "Тула"}));
}

TEST_F(ProfileRegionScreenTest, ApplyIsOffWhileNoRegionIsChosen) {
    resolve<AccountService>()->accountRelay.accept(corvel::Account{.login = "79001234567", .firstName = "Иван"});
    // The fixture signed in with a region, so the relay is cleared as well as the account;
    // otherwise the first row could still be preselected.
    resolve<AccountService>()->selectedRegionRelay.accept(std::nullopt);
    open(ProfileRegionViewModel::Context::profile);
    EXPECT_FALSE(view->btnApply()->isEnabled());
    // The button shows its disabled state by fading to 0.7, and returns to 1.0 after the tap.
    EXPECT_DOUBLE_EQ(view->btnApply()->alpha(), 0.7);
    driver.tap(rows(*view)[0]);
    settle();
    EXPECT_TRUE(view->btnApply()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnApply()->alpha(), 1.0);
}

}  // namespace
