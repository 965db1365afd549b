/*
 * Checks that errors sent through the binder appear as the common alert. The fixture binds a relay
 * to a screen that is never placed in the window, and the alert is found as the controller
 * presented by the window's root. Tests read the card's texts and buttons, then close it by its
 * button or by the background. The localised texts are shared state, filled by a test and emptied
 * in TearDown.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/Common/CommonError.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

// The card's rows get their frames from the layout engine; until then a button is pressed through its actions,
// which honour its enabled state as a touch would.
void press(const std::shared_ptr<uikit::UIButton>& button) {
    if (button->isEnabled()) button->sendActions(uikit::UIControl::Event::touchUpInside);
}

// A plain type with a description can be held by rx::Error, so this covers an error that is not a
// CommonError.
struct ServerError {
    std::string description() const { return "Сервер недоступен"; }
};

class DisplayErrorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        // The screen serves only as the binder's target, whose lifetime decides whether errors are
        // delivered.
        errors.asObservable().bind(errorBinding(screen)).disposed(bag);
    }
    void TearDown() override {
        driver.checkEndOfTest();
        // The service is shared between tests, and one of them relies on the texts being missing.
        LocalizationService::shared()->replaceStrings({});
    }

    std::shared_ptr<VedraAlertController> shown() const {
        // Null when the root presents nothing or something other than this alert; alerts stacked
        // on the first one are not seen here.
        return std::dynamic_pointer_cast<VedraAlertController>(root->presentedViewController());
    }

    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create();
    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();
    std::shared_ptr<uikit::UIViewController> screen = uikit::UIViewController::create();
    rx::PublishRelay<rx::Error> errors;
    rx::DisposeBag bag;
};

TEST_F(DisplayErrorTest, ShowsTheCommonAlertWithOneCancelButton) {
    LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"}, {"common_cancel", "Отмена"}});
    struct Case {
        const char* name;
        rx::Error error;
        const char* subtitle;
    };
    const Case cases[] = {
        {"server error", ServerError{}, "Сервер недоступен"},
        {"message", CommonError::message("No pda id"), "No pda id"},
        {"no self", CommonError::noSelf(), "Self is deinitialized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.accept(c.error);
        const auto alert = shown();
        ASSERT_TRUE(alert);
        const auto& card = alert->alert();
        EXPECT_EQ(card->lblTitle()->text(), "Ошибка");
        EXPECT_EQ(card->lblSubTitle()->text(), c.subtitle);
        EXPECT_EQ(card->lblTitle()->textAlignment(), uikit::NSTextAlignment::left);
        // Comparing the whole list, not just looking for the cancel button, also shows that there
        // is no OK button.
        EXPECT_EQ(card->buttonStack()->arrangedSubviews(),
                  std::vector<std::shared_ptr<uikit::UIView>>{card->btnCancel()});
        // The table holds "Отмена"; the capitals are made by the alert.
        EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), "ОТМЕНА");
        driver.advance(std::chrono::milliseconds(300));
        press(card->btnCancel());
        // The alert has to be gone before the next case, or the next error would go on top of it
        // and shown() would return the old card.
        EXPECT_FALSE(root->presentedViewController());
    }
}

TEST_F(DisplayErrorTest, KeysStandInForMissingTextsAndBackgroundTapCloses) {
    errors.accept(CommonError::message("x"));
    const auto alert = shown();
    ASSERT_TRUE(alert);
    // No texts are loaded in this test, so the key itself appears, and on the button it is
    // capitalised like any other title.
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "common_error");
    EXPECT_EQ(alert->alert()->btnCancel()->title(uikit::UIControl::State::normal), "COMMON_CANCEL");
    driver.advance(std::chrono::milliseconds(300));
    // A point near the corner, so that the tap lands on the background and not on the card.
    driver.tap(alert->btnCloseBg(), {5, 5});
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(root->presentedViewController());
}

// An error that comes while the root presents something is shown on top of that, not lost.
TEST_F(DisplayErrorTest, SecondErrorWhileOneIsShownGoesOnTop) {
    errors.accept(CommonError::message("first"));
    errors.accept(CommonError::message("second"));
    // The root presents only the first alert; the second is presented by the first and is reached
    // through it.
    const auto first = shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->alert()->lblSubTitle()->text(), "first");
    const auto second = std::dynamic_pointer_cast<VedraAlertController>(first->presentedViewController());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->alert()->lblSubTitle()->text(), "second");

    driver.advance(std::chrono::milliseconds(300));
    press(second->alert()->btnCancel());
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(first->presentedViewController());
    // Closing the upper alert must leave the lower one in place, the very same object as before.
    EXPECT_EQ(shown(), first);
}

TEST_F(DisplayErrorTest, ReleasedScreenShowsNothing) {
    // The fixture holds the only lasting reference to this screen, which was never presented, so
    // the reset releases it and the binder's weak target is gone.
    screen.reset();
    // The subscription is still in the bag, so the error does reach the binder, which drops it.
    errors.accept(CommonError::message("late"));
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
