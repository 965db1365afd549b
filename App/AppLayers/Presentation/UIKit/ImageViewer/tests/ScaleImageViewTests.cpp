/*
 * Drives the picture overlay in a test window through its life: shown over the root view, closed
 * by button or Escape, zoomed by gestures, and compared with a stored picture. The fixture sets
 * fixed safe area insets, installs a root view and counts dismissals, so the tests can check exact
 * frames and exact numbers of close events. Animations move on as the tests advance the driver's
 * clock, so each gesture or tap is followed by the time it needs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/AppLayers/Presentation/UIKit/ImageViewer/ScaleImageView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/input/Escape.h"

using std::chrono::milliseconds;

namespace {

class ScaleImageViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        // Top 47 and bottom 34 are what the frame checks below are worked out from.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(root);
        // The handler writes to `dismissals` through `this`. The bag is declared after the
        // counter, so it is destroyed first and the subscription ends while the counter still
        // exists.
        overlay->dismissRelay().asObservable().subscribe([this](const rx::Unit&) { ++dismissals; }).disposed(bag);
        layout();
    }
    void showPicture() {
        overlay->setImage(R::image::img_construction_items().image());
        overlay->show();
        driver.advance(milliseconds(300));
        layout();
    }

    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();
    std::shared_ptr<ScaleImageView> overlay = ScaleImageView::create();
    int dismissals = 0;
    rx::DisposeBag bag;
};

TEST_F(ScaleImageViewTest, EscapeClosesItAsItsCloseButtonDoes) {
    showPicture();
    EXPECT_TRUE(uikit::performEscape(*window));
    driver.advance(milliseconds(300));
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ScaleImageViewTest, ShowCoversTheRootViewAndCloseRemovesIt) {
    showPicture();
    EXPECT_EQ(overlay->superview(), root->view());
    EXPECT_EQ(overlay->frame(), root->view()->bounds());
    EXPECT_EQ(overlay->presentation().alpha, 1);
    // The top is 47 + 15 = 62, and 65 from the right edge leaves 15 beside a button 50 wide.
    EXPECT_EQ(overlay->btnClose()->frame(), (uikit::CGRect{screenWidth - 65, 62, 50, 50})) << "inside the safe area";
    // The button ends at 62 + 50 = 112, and the picture starts 10 below that.
    EXPECT_EQ(overlay->imgContent()->frame().minY(), 122);
    EXPECT_EQ(overlay->imgContent()->frame().maxY(), 844 - 34);

    driver.tap(overlay->btnClose());
    // One millisecond short of the end the overlay is still in place and nothing is reported; the
    // next one both removes it and sends the single dismissal.
    driver.advance(milliseconds(299));
    EXPECT_TRUE(overlay->superview());
    EXPECT_EQ(dismissals, 0);
    driver.advance(milliseconds(1));
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ScaleImageViewTest, WithoutAKeyWindowNothingShows) {
    // The overlay gets another parent first, so a `show()` that did anything would be seen to move
    // it out of `holder`.
    const auto holder = uikit::UIView::create();
    holder->addSubview(overlay);
    uikit::UIApplication::shared().setKeyWindow(nullptr);
    overlay->show();
    // Makes the window key again before the check, so the shared application is not left without
    // one.
    window->makeKeyAndVisible();
    EXPECT_EQ(overlay->superview(), holder);
}

TEST_F(ScaleImageViewTest, NoPictureLeavesTheZoomableViewEmpty) {
    overlay->setImage(std::nullopt);
    EXPECT_FALSE(overlay->imgContent()->imageView()->image());
}

TEST_F(ScaleImageViewTest, PinchDoubleTapAndPanZoomThePicture) {
    showPicture();
    const auto& zoom = overlay->imgContent();
    EXPECT_EQ(zoom->imageView()->contentMode(), uikit::UIViewContentMode::scaleAspectFit);
    EXPECT_EQ(zoom->imageView()->frame().size, zoom->bounds().size) << "the whole picture fits";
    EXPECT_EQ(zoom->contentOffset(), (uikit::CGPoint{0, 0}));

    driver.pinch(zoom, 2);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    // From 2, a pinch by 10 would ask for 20; the scale stops at the maximum.
    driver.pinch(zoom, 10);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), ZoomableImageView::maximumScale);

    driver.doubleTap(zoom);
    driver.advance(milliseconds(300));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 1) << "a double tap on a zoomed picture shows all of it";

    driver.doubleTap(zoom, {100, 100});
    driver.advance(milliseconds(300));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), ZoomableImageView::doubleTapScale);
    const auto zoomed = zoom->contentOffset();
    // The finger goes left and up, so the content offset grows on both axes. The limits of 30 and
    // 20 are below the finger's 50 and 40: the direction and a fair part of the distance are
    // checked, not an exact match.
    driver.pan(zoom, {-50, -40});
    EXPECT_GT(zoom->contentOffset().x, zoomed.x + 30) << "the zoomed picture follows the finger";
    EXPECT_GT(zoom->contentOffset().y, zoomed.y + 20);
}

TEST_F(ScaleImageViewTest, Screenshot) {
    showPicture();
    EXPECT_SCREENSHOT(*window, "zoom-overlay", 2);
}

}  // namespace
