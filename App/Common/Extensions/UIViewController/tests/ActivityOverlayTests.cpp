/*
 * Checks the activity overlay and the tap that ends editing on a live view tree, with time moved
 * by the test driver. The fixture puts a screen with a text field in a window. Tests send values
 * through the binder or call the functions directly, advance the driver, then look for overlays
 * among the root view's subviews. The fades take 300 ms, so an advance of that length completes
 * one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/EndEditingOnTap.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using namespace std::chrono_literals;

// A screen with a text field at its top, on a window.
class ActivityOverlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    void SetUp() override {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        screen->view()->addSubview(field);
        // The field spans y 100 to 140 and x 100 to 290 in the 390-point wide window, which leaves
        // the rest of the screen free for taps outside it.
        field->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().right().equalToSuperview().inset(100);
            make.height().equalTo(40);
        });
        // A short step lets layout give the field its frame before a test taps it.
        driver.advance(1ms);
    }

    void TearDown() override { driver.checkEndOfTest(); }
    // Collects every overlay instead of stopping at the first, so that a duplicate shows up in the
    // count.
    std::vector<std::shared_ptr<CustomActivityView>> overlays() const {
        std::vector<std::shared_ptr<CustomActivityView>> found;
        for (const auto& subview : screen->view()->subviews())
            if (auto overlay = std::dynamic_pointer_cast<CustomActivityView>(subview)) found.push_back(overlay);
        return found;
    }

    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 390, 844});
    std::shared_ptr<uikit::UIViewController> screen = uikit::UIViewController::create();
    std::shared_ptr<uikit::UITextField> field = uikit::UITextField::create();
    rx::PublishRelay<bool> activity;
    // Declared last and so destroyed first: the subscriptions end while the relay, the views and
    // the driver still exist.
    rx::DisposeBag bag;
};

TEST_F(ActivityOverlayTest, OneOverlayFadesInOverTheWholeViewAndOutAgain) {
    activity.asObservable().bind(networkActivityBinding(screen)).disposed(bag);
    activity.accept(true);
    // The second true has to find the first overlay and add nothing.
    activity.accept(true);
    ASSERT_EQ(overlays().size(), 1u);
    const auto overlay = overlays().front();
    // The view's own alpha is already 1 while the presented one still starts from 0, which shows
    // that the fade is animated.
    EXPECT_EQ(overlay->alpha(), 1);
    EXPECT_EQ(overlay->presentation().alpha, 0);
    EXPECT_TRUE(overlay->aivLoading()->isAnimating());
    driver.advance(300ms);
    EXPECT_EQ(overlay->presentation().alpha, 1);
    EXPECT_EQ(overlay->frame(), screen->view()->bounds());
    // Within the rounding of frames to the screen's pixels.
    EXPECT_NEAR(overlay->aivLoading()->center().x, 195, 0.5);
    // The centre of a 390 by 844 screen is 195, 422.
    EXPECT_NEAR(overlay->aivLoading()->center().y, 422, 0.5);

    activity.accept(false);
    // By now the overlay is hiding, so this value leaves the running fade alone.
    activity.accept(false);
    EXPECT_EQ(overlays().size(), 1u);
    // One millisecond before the end of the fade the overlay is still in the tree; the next one
    // removes it.
    driver.advance(299ms);
    EXPECT_EQ(overlays().size(), 1u);
    driver.advance(1ms);
    EXPECT_TRUE(overlays().empty());
    // With no overlay left, false has nothing to hide and must not create one.
    activity.accept(false);
    EXPECT_TRUE(overlays().empty());
}

// Work that starts again while the overlay fades out keeps it, rather than running without it.
TEST_F(ActivityOverlayTest, ShowingWhileItFadesOutKeepsTheOverlay) {
    showCustomActivity(*screen, true);
    driver.advance(300ms);
    const auto overlay = overlays().front();
    showCustomActivity(*screen, false);
    // Half of the 300 ms fade, so the overlay is still present and hiding when it is shown again.
    driver.advance(150ms);
    showCustomActivity(*screen, true);
    // Far beyond the moment when the cancelled fade would have removed the overlay. The pointers
    // are compared below, so a newly created replacement would fail too.
    driver.advance(1s);
    EXPECT_EQ(overlays(), std::vector{overlay});
    EXPECT_EQ(overlay->presentation().alpha, 1);
    showCustomActivity(*screen, false);
    driver.advance(300ms);
    EXPECT_TRUE(overlays().empty());
}

// The header of a screen stays uncovered, so that the customer can still go back while work runs; only a header
// that is a direct subview of the screen's root view counts.
TEST_F(ActivityOverlayTest, TheOverlayStartsBelowTheScreensHeader) {
    // A nested header is expected to be covered, and headerUncovered then drives both the frame
    // check and the result of the back tap.
    struct Case {
        const char* name;
        bool nested;
        bool headerUncovered;
    };
    for (const Case& c : {Case{"direct subview", false, true}, Case{"nested deeper", true, false}}) {
        SCOPED_TRACE(c.name);
        const auto navigation = uikit::UINavigationController::create();
        const auto below = uikit::UIViewController::create();
        const auto working = uikit::UIViewController::create();
        // Two controllers on the stack give the back button somewhere to go, so a tap that gets
        // through shows as a count of 1.
        navigation->setViewControllers({below, working}, false);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        const auto header = HeaderView::create();
        header->setupBackButton(working);
        // The views from the root down, each added to the one before it: root and header, or root,
        // plain view and header.
        std::vector<std::shared_ptr<uikit::UIView>> chain{working->view()};
        if (c.nested) chain.push_back(uikit::UIView::create());
        chain.push_back(header);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            chain[i - 1]->addSubview(chain[i]);
            // A view between holds the header whole, so that its back button takes taps.
            const bool held = i + 1 == chain.size() && c.nested;
            chain[i]->makeConstraints([held](uikit::ConstraintMaker& make) {
                make.top().left().right().equalToSuperview();
                if (held) make.bottom().equalToSuperview();
            });
        }
        driver.advance(1ms);
        // With a header of no height, the overlay would start at 0 in both cases and the frame
        // check would tell nothing.
        ASSERT_GT(header->frame().height(), 0);

        showCustomActivity(*working, true);
        driver.advance(300ms);
        // The fixture's overlays() searches its own screen, so this controller's view is searched
        // here.
        std::shared_ptr<CustomActivityView> overlay;
        for (const auto& subview : working->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<CustomActivityView>(subview)) overlay = found;
        ASSERT_TRUE(overlay);
        const uikit::CGRect bounds = working->view()->bounds();
        EXPECT_EQ(overlay->frame().minY(), c.headerUncovered ? header->frame().maxY() : 0);
        EXPECT_EQ(overlay->frame().maxY(), bounds.maxY());
        EXPECT_EQ(overlay->frame().width(), bounds.width());

        driver.tap(header->btnBack()->btnAction());
        driver.advance(1s);
        // An uncovered header takes the tap and pops the top controller; a covered one does not
        // get it, and both controllers stay.
        EXPECT_EQ(navigation->viewControllers().size(), c.headerUncovered ? 1u : 2u);
    }
}

TEST_F(ActivityOverlayTest, AControllerWhoseViewIsNotLoadedGetsNoOverlayExceptThroughTheBinder) {
    const auto unloaded = uikit::UIViewController::create();
    // The function has to return before it touches the view, since asking for the view would load
    // it.
    showCustomActivity(*unloaded, true);
    EXPECT_FALSE(unloaded->isViewLoaded());

    // The binder asks for the view itself, so the same controller now loads it and gets an
    // overlay.
    activity.asObservable().bind(networkActivityBinding(unloaded)).disposed(bag);
    activity.accept(true);
    ASSERT_TRUE(unloaded->isViewLoaded());
    // The fresh view has no other subviews, so the one counted is the overlay.
    EXPECT_EQ(unloaded->view()->subviews().size(), 1u);
}

TEST_F(ActivityOverlayTest, TheBinderAndTheViewOperationEndEditingEitherWay) {
    struct Case {
        const char* name;
        bool show;
        bool throughBinder;
    };
    activity.asObservable().bind(networkActivityBinding(screen)).disposed(bag);
    // The order matters: each true leaves an overlay up for the false after it, so the false cases
    // check a real removal and the next pair starts without one.
    for (const Case& c : {Case{"binder, true", true, true}, Case{"binder, false", false, true},
                          Case{"view, true", true, false}, Case{"view, false", false, false}}) {
        SCOPED_TRACE(c.name);
        // The previous case ended editing, so the field needs focus again for the check to mean
        // something.
        ASSERT_TRUE(driver.focus(field));
        if (c.throughBinder)
            activity.accept(c.show);
        else
            showCustomActivity(*screen->view(), c.show);
        EXPECT_FALSE(field->isFirstResponder());
        // Lets a fade-out finish, since a hiding overlay still counts as a subview.
        driver.advance(300ms);
        EXPECT_EQ(overlays().size(), c.show ? 1u : 0u);
    }
}

TEST_F(ActivityOverlayTest, ATapOutsideTheFieldClosesTheKeyboardAndATapOnItStillFocusesIt) {
    endEditingOnTap(screen->view(), bag);
    driver.tap(field);
    EXPECT_TRUE(field->isFirstResponder());
    // This point lies well below the field, which ends at y 140.
    driver.tap(screen->view(), {200, 600});
    EXPECT_FALSE(field->isFirstResponder());

    // Replacing the bag disposes of the subscription, so the same two taps now leave the field
    // focused.
    bag = rx::DisposeBag();
    driver.tap(field);
    driver.tap(screen->view(), {200, 600});
    EXPECT_TRUE(field->isFirstResponder());
}

}  // namespace
