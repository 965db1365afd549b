/*
 * Drives the contract and region choices end to end by tapping rows and the apply button in a real
 * window and navigation stack. The fixture holds the stack with a plain root controller, and
 * returning to that root is the sign that a choice has finished. The helpers read the rows
 * straight from the list's stack view, and until() keeps time, layout and the main loop moving
 * while a condition is awaited. The test then compares the relays, the device's store and the
 * server's account, before and after the container is filled again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer, signed in against the loopback back end, picks another contract and another region from the
// profile tab; both choices reach the shared relays, the device's store and, for the region, the server's account,
// and a restarted app keeps them.
class ProfileChoicesJourneyTest : public LoopbackAppTest {
protected:
    // Rows take their heights from their texts' measures.
    static void SetUpTestSuite() { render::Backend::start(); }

    // The root is pushed without animation before the window shows the stack, so the test starts
    // with `previous` on top and no transition running.
    ProfileChoicesJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    // Lets the screen's layout, animations and the server's answers run until `condition` holds.
    bool until(const std::function<bool()>& condition) {
        // Each check first moves the driver on by 50 ms and lays the window out, so `condition`
        // sees the rows and frames of that moment. It is called repeatedly and should only read
        // state.
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Gives null for an index past the end, and also when the arranged view there is not a
    // selection row, so callers can poll while the list is still empty.
    static std::shared_ptr<SelectionItemView> row(const ChoiceListView& view, std::size_t index) {
        const auto& rows = view.selectionView()->stvContent()->arrangedSubviews();
        return index < rows.size() ? std::dynamic_pointer_cast<SelectionItemView>(rows[index]) : nullptr;
    }
    // Returns the first selected row, or nullopt when none is. The cast is not checked, so the
    // stack may hold nothing but selection rows here; call it once ready() has held.
    static std::optional<std::size_t> selectedRow(const ChoiceListView& view) {
        const auto& rows = view.selectionView()->stvContent()->arrangedSubviews();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::dynamic_pointer_cast<SelectionItemView>(rows[i])->model()->isSelected) return i;
        return std::nullopt;
    }
    bool backAtPrevious() { return navigation->topViewController() == previous; }
    // The push has ended, the list is there and the activity overlay has gone, so that taps reach the rows.
    static bool ready(const ChoiceListView& view, std::size_t rows) {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        for (const auto& subview : view.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        // The last expected row stands for the whole list, so more rows than asked for also pass.
        // `rows` must be at least 1: with 0 the index wraps to the largest size_t and the result
        // stays false.
        return row(view, rows - 1) != nullptr;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();
    // Handed to both pushes, so what they put in it lives as long as the fixture, past the pop of
    // either screen.
    rx::DisposeBag bag;
};

TEST_F(ProfileChoicesJourneyTest, AnotherContractAndRegionAreKeptOnTheDeviceTheServerAndAfterARestart) {
    signIn();
    const auto account = resolve<AccountService>();
    // A copy taken before anything is chosen; the region screen's preselection is compared with it
    // later.
    const auto startRegion = account->selectedRegionRelay.value();
    ASSERT_TRUE(startRegion);

    // The callback pops the screen, so backAtPrevious() turns true only after the choice has
    // called it.
    ProfileContractConfigurator::push(
        *navigation, ProfileContractViewModel::Context::profile, [this] { navigation->popViewController(true); }, bag);
    const auto contractView =
        std::dynamic_pointer_cast<ProfileContractViewController>(navigation->topViewController())->customView();
    // Three rows are the "no contract" row and the two contracts.
    ASSERT_TRUE(until([&] { return ready(*contractView, 3); })) << "the demo customer has two contracts";
    EXPECT_EQ(selectedRow(*contractView), 0u) << "nothing stored yet: no contract";
    // Row 0 means no contract, so row 2 is the contract at index 1 of the relay's list, which is
    // what the check below expects.
    driver.tap(row(*contractView, 2));
    driver.tap(contractView->btnApply());
    ASSERT_TRUE(until([&] { return backAtPrevious(); }));
    const auto chosenContract = account->selectedContractRelay.value();
    ASSERT_TRUE(chosenContract);
    EXPECT_EQ(*chosenContract, account->contractsRelay.value()->at(1));
    EXPECT_EQ(resolve<UserDefaultsService>()->currentContract(), chosenContract);

    ProfileRegionConfigurator::push(
        *navigation, ProfileRegionViewModel::Context::profile, [this] { navigation->popViewController(true); }, bag);
    const auto regionView =
        std::dynamic_pointer_cast<ProfileRegionViewController>(navigation->topViewController())->customView();
    ASSERT_TRUE(until([&] { return ready(*regionView, 2); }));
    // The same settings the app holds give the regions in order; the test relies on row i showing
    // region i.
    const auto regions = GlobalSettingsService::regions(resolve<GlobalSettingsService>()->settingsRelay.value());
    ASSERT_TRUE(regions);
    // value() throws when no row is selected, which fails the test here instead of comparing a
    // wrong index.
    const std::size_t current = selectedRow(*regionView).value();
    EXPECT_EQ(regions->at(current), *startRegion) << "the account's region is preselected";
    // The next region, wrapping at the end: with two regions and current 1, (1 + 1) % 2 = 0. It
    // differs from the current one as long as there are at least two.
    const std::size_t other = (current + 1) % regions->size();
    driver.tap(row(*regionView, other));
    driver.tap(regionView->btnApply());
    ASSERT_TRUE(until([&] { return backAtPrevious(); }));
    const corvel::Region chosenRegion = regions->at(other);
    EXPECT_EQ(account->selectedRegionRelay.value(), chosenRegion);
    EXPECT_EQ(account->accountRelay.value()->region, chosenRegion);
    EXPECT_EQ(resolve<UserDefaultsService>()->currentRegion(), chosenRegion);
    // Asks the back end again, since the relays above could match even if the change had never
    // left the device.
    EXPECT_EQ(await(resolve<halden::AccountAPIGateway>()->getAccountData("")).region, chosenRegion)
        << "the server's account moved";

    // A fresh start of the app on the same device and server.
    device.fillAppContainer();
    // Resolved anew after the container was filled; the check that it differs from `account` shows
    // the values below do not come from the old service's memory.
    const auto restarted = resolve<AccountService>();
    EXPECT_NE(restarted, account);
    // Read before the test fetches the account, so the choices have to be there from the start.
    EXPECT_EQ(restarted->selectedContractRelay.value(), chosenContract);
    EXPECT_EQ(restarted->selectedRegionRelay.value(), chosenRegion);
    // The fetch must bring back the chosen region too, not the one the account began with.
    await(restarted->fetchAccount(std::nullopt));
    EXPECT_EQ(restarted->accountRelay.value()->region, chosenRegion);
}

}  // namespace
