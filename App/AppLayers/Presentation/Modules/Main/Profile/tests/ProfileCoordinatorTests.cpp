/*
 * Taps through the profile tab with scripted network answers and checks where each route leads.
 * The fixture starts a coordinator on the navigation controller, so a test begins with the profile
 * alone on the stack and one child in the list. Returning is checked by comparing the top
 * controller with the stored profile pointer, so a newly built profile would not pass. Answers are
 * registered before the tap that needs them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/ProfileCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/tests/ProfileTabTest.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "Corvel/Auth/SessionInfo.h"

namespace {

using halden::Operation;

class ProfileCoordinatorTest : public ProfileTabTest {
protected:
    ProfileCoordinatorTest() {
        // Set up before start so that the account answer is ready when the profile asks for it.
        answerAccount();
        coordinator = ProfileCoordinator::create(navigation);
        coordinator->start();
        profile = top<ProfileViewController>();
    }

    // A container without a child list counts as having no children.
    std::size_t children() const { return childCoordinators(*navigation).value_or(ChildCoordinatorList{}).size(); }
    std::shared_ptr<ProfileView> view() const { return profile->customView(); }

    std::shared_ptr<ProfileCoordinator> coordinator;
    std::shared_ptr<ProfileViewController> profile;
};

TEST_F(ProfileCoordinatorTest, StartShowsTheProfileAsTheWholeStackUnderTheTabItem) {
    ASSERT_TRUE(profile);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->tabBarItem().title, "Профиль");
    EXPECT_TRUE(navigation->tabBarItem().image);
    EXPECT_EQ(children(), 1u);
    std::weak_ptr<ProfileCoordinator> weak = coordinator;
    // Drops the fixture's own pointer, which leaves the weak one to show whether another owner
    // remains.
    coordinator.reset();
    EXPECT_FALSE(weak.expired()) << "the navigation's child list keeps it";
}

TEST_F(ProfileCoordinatorTest, AnAppliedContractReturnsToTheProfile) {
    const corvel::Contract contract{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"};
    network->answer(Operation::getContracts,
                    corvel::Json{{"items", corvel::Json::array({contract.toJson()})}, {"isLastPage", true}});
    driver.tap(view()->contractView()->btnAction());
    const auto choice = top<ProfileContractViewController>();
    ASSERT_TRUE(choice);
    // Lets the contracts answer arrive before the rows are read.
    settle();
    const auto& rows = choice->customView()->selectionView()->stvContent()->arrangedSubviews();
    // One contract gives two rows, and the contract is the second, which is why rows[1] is tapped.
    // The check on the account service confirms that this row stands for it.
    ASSERT_EQ(rows.size(), 2u);
    driver.tap(rows[1]);
    driver.tap(choice->customView()->btnApply());
    EXPECT_EQ(top<ProfileViewController>(), profile);
    // The choice has to reach the shared service as well as the title on the profile.
    EXPECT_EQ(resolve<AccountService>()->selectedContractRelay.value(), contract);
    EXPECT_EQ(view()->contractView()->title(), "Поставка стройматериалов");
}

TEST_F(ProfileCoordinatorTest, AnAppliedRegionReturnsToTheProfile) {
    const auto settingsService = resolve<GlobalSettingsService>();
    // Works on a copy and publishes it through the relay below, so observers receive the regions
    // as one new value.
    auto settings = *settingsService->settingsRelay.value();
    const corvel::Region tula{.id = "reg-tula", .title = "Тула"};
    // The account's present region goes first and Tula second. Row 1 is therefore a real change,
    // and the title check at the end could not pass with the old region.
    for (const auto& region : {demoAccount().region.value(), tula})
        settings.availableRegions.push_back({.objectId = region, .phone = "", .timeOffset = 3});
    settingsService->settingsRelay.accept(settings);
    // The answer is an empty object, so the new title is not taken from it.
    network->answer(Operation::saveAccountData, corvel::Json::object());

    driver.tap(view()->regionView()->btnAction());
    const auto choice = top<ProfileRegionViewController>();
    ASSERT_TRUE(choice);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    const auto& rows = choice->customView()->selectionView()->stvContent()->arrangedSubviews();
    ASSERT_EQ(rows.size(), 2u);
    driver.tap(rows[1]);
    driver.tap(choice->customView()->btnApply());
    EXPECT_EQ(top<ProfileViewController>(), profile);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(view()->regionView()->title(), "Тула");
}

TEST_F(ProfileCoordinatorTest, TheEmailChangeGoesOnToItsCodeCheckAndBothReturnToTheProfile) {
    // Tapping the e-mail field on the profile opens the edit screen instead of editing in place.
    driver.tap(view()->tfEmail()->tfInput());
    auto edit = top<EmailEditViewController>();
    ASSERT_TRUE(edit);
    // The first visit is cancelled, to show that the route can be opened again afterwards.
    driver.tap(edit->customView()->btnCancel()->btnAction());
    EXPECT_EQ(top<ProfileViewController>(), profile);

    driver.tap(view()->tfEmail()->tfInput());
    edit = top<EmailEditViewController>();
    ASSERT_TRUE(edit);
    // Has to be in place before the tap on next, as the code check is pushed from this answer.
    network->answer(Operation::startChangingAccountEmail,
                    corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
    ASSERT_TRUE(driver.type(edit->customView()->tfEmail()->tfInput(), "new@vedra.example"));
    driver.tap(edit->customView()->btnNext());
    const auto check = top<OTPCodeCheckViewController>();
    ASSERT_TRUE(check);
    // The profile, the e-mail screen and the code check.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    driver.tap(check->customView()->btnCancel()->btnAction());
    EXPECT_EQ(top<ProfileViewController>(), profile);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the e-mail screen is skipped on the way back";
}

TEST_F(ProfileCoordinatorTest, ThePasswordChangeRunsAsAChildThatIsDroppedWithItsFirstStep) {
    // The second round shows that the flow can start again and that the first child left the list.
    // Had it stayed, the count after the second tap would be three.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        driver.tap(view()->btnRecoveryPassword());
        auto step = top<NewPasswordViewController>();
        ASSERT_TRUE(step);
        // The profile coordinator and the password child.
        EXPECT_EQ(children(), 2u);
        driver.tap(step->customView()->btnCancel()->btnAction());
        // The test's own pointer would keep the popped screen alive, and the child leaves the list
        // when that first step is destroyed. Without the reset the count below would still be two.
        step.reset();
        EXPECT_EQ(top<ProfileViewController>(), profile);
        EXPECT_EQ(children(), 1u);
    }
}

}  // namespace
