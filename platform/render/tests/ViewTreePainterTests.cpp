/*
 * Checks what the painter puts on the screen by painting small view trees and reading single
 * pixels. Each test hangs views on a white root and paints it into an image, mostly at one pixel
 * per point, so view coordinates can be used as pixel positions. The cases cover stacking, group
 * opacity, clipping, transforms, scrolling, borders and shadows. The last two paint onto a canvas
 * directly, to check the repainted region and the rule that painting stays on the main thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QImage>
#include <QPainter>

#include "platform/render/Backend.h"
#include "platform/render/WindowRenderer.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/views/UIView.h"

using namespace uikit;

namespace {

const UIColor red{1, 0, 0};
const UIColor blue{0, 0, 1};
const UIColor white = UIColor::white();

// A white 100 × 100 root painted at scale 1.
class ViewTreePainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    ViewTreePainterTest() { root->setBackgroundColor(white); }

    // Without a parent the view goes onto the root. The frame is in the parent's coordinates.
    std::shared_ptr<UIView> add(CGRect frame, std::optional<UIColor> colour, const std::shared_ptr<UIView>& to = {}) {
        auto view = UIView::create(frame);
        view->setBackgroundColor(colour);
        (to ? to : root)->addSubview(view);
        return view;
    }
    // Paints the whole tree again on each call, so it shows the latest changes; tests that read
    // several points take one image instead.
    QColor at(int x, int y) const { return render::renderWindow(*root, 1).pixelColor(x, y); }
    QImage image() const { return render::renderWindow(*root, 1); }

    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 100, 100});
};

TEST_F(ViewTreePainterTest, LaterSubviewsCoverEarlierOnesAndHiddenOnesAreLeftOut) {
    add({0, 0, 60, 60}, red);
    auto over = add({30, 30, 60, 60}, blue);
    auto hidden = add({0, 0, 20, 20}, blue);
    hidden->setHidden(true);
    const QImage painted = image();
    EXPECT_EQ(painted.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(40, 40), QColor(Qt::blue));
    EXPECT_EQ(painted.pixelColor(95, 5), QColor(Qt::white));
}

TEST_F(ViewTreePainterTest, AHalfTransparentViewIsComposedWithItsSubviewsAsOneGroup) {
    auto card = add({0, 0, 80, 80}, red);
    add({20, 20, 40, 40}, blue, card);
    card->setAlpha(0.5);
    const QImage painted = image();
    // Half red over white, and half blue over white (not blue over half-shown red).
    EXPECT_NEAR(painted.pixelColor(5, 5).green(), 128, 2);
    EXPECT_NEAR(painted.pixelColor(5, 5).red(), 255, 1);
    EXPECT_NEAR(painted.pixelColor(40, 40).red(), 128, 2);
    // This value tells the two ways apart. As a group the blue stays at 255; half blue laid over
    // half-shown red would bring it down to about 192.
    EXPECT_NEAR(painted.pixelColor(40, 40).blue(), 255, 1);
}

TEST_F(ViewTreePainterTest, ClippingViewsCutTheirSubviewsAtTheirRoundedBounds) {
    auto card = add({10, 10, 60, 60}, blue);
    card->layer().setCornerRadius(20);
    // In root coordinates this strip covers 0 to 100 across and 0 to 30 down, so it sticks out of
    // the card at the left, top and right.
    add({-10, -10, 100, 30}, red, card);
    EXPECT_EQ(at(5, 15), QColor(Qt::red));  // not clipped yet
    card->setClipsToBounds(true);
    // The corner's arc has its centre at (30, 30) and a radius of 20. The point (12, 12) is about
    // 25 away from it, so it lies inside the card's frame but outside the rounded shape.
    const QImage painted = image();
    EXPECT_EQ(painted.pixelColor(5, 15), QColor(Qt::white));
    EXPECT_EQ(painted.pixelColor(12, 12), QColor(Qt::white));  // the rounded corner
    EXPECT_EQ(painted.pixelColor(40, 15), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(40, 60), QColor(Qt::blue));
}

TEST_F(ViewTreePainterTest, AClippingViewNeverShowsTextBeyondItself) {
    auto box = add({10, 10, 50, 30}, white);
    box->setClipsToBounds(true);
    // Larger than the 50 × 30 box in both directions, so the text would run past its edges if it
    // were not clipped.
    auto label = UILabel::create(CGRect{0, 0, 200, 80});
    label->setNumberOfLines(0);
    label->setText("Очень длинный текст, который не помещается в рамку");
    box->addSubview(label);
    const QImage painted = image();
    bool inside = false;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool within = x >= 10 && x < 60 && y >= 10 && y < 40;
            if (painted.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (!within) FAIL() << "text at " << x << "," << y;
            inside = true;
        }
    }
    // Without this the test would also pass if no text were drawn at all.
    EXPECT_TRUE(inside);
}

TEST_F(ViewTreePainterTest, TransformsTurnAndScaleAboutTheCentre) {
    auto bar = add({40, 45, 20, 10}, red);
    // Doubling the width about the centre at 50 stretches the bar from 40–60 to 30–70, so 32 is
    // inside and 28 is not.
    bar->setTransform(CGAffineTransform::scale(2, 1));
    EXPECT_EQ(at(32, 50), QColor(Qt::red));
    EXPECT_EQ(at(28, 50), QColor(Qt::white));
    // This replaces the scale rather than adding to it. The 20 × 10 bar turns to stand from 40 to
    // 60 down and 45 to 55 across.
    bar->setTransform(CGAffineTransform::rotation(M_PI / 2));
    const QImage turned = image();
    EXPECT_EQ(turned.pixelColor(50, 42), QColor(Qt::red));
    EXPECT_EQ(turned.pixelColor(42, 50), QColor(Qt::white));
}

TEST_F(ViewTreePainterTest, ScrollViewsShowTheirContentAtTheContentOffset) {
    auto scroll = UIScrollView::create(CGRect{0, 0, 100, 100});
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setContentSize({100, 400});
    root->addSubview(scroll);
    add({0, 150, 100, 20}, red, scroll);
    EXPECT_EQ(at(50, 55), QColor(Qt::white));
    // The bar lies at 150 to 170 in the content, so an offset of 100 shows it at 50 to 70: the
    // point at 55 is in it and the one at 75 is below.
    scroll->setContentOffset({0, 100});
    const QImage painted = image();
    EXPECT_EQ(painted.pixelColor(50, 55), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(50, 75), QColor(Qt::white));
}

TEST_F(ViewTreePainterTest, BordersLieOverTheSubviews) {
    auto card = add({10, 10, 80, 80}, white);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(blue);
    // Covers the whole card, so the border can show only if it is painted after the subviews. It
    // takes the 4 points inside the card's edge, from 10 to 14 at the left.
    add({0, 0, 80, 80}, red, card);
    const QImage painted = image();
    EXPECT_EQ(painted.pixelColor(12, 50), QColor(Qt::blue));
    EXPECT_EQ(painted.pixelColor(20, 50), QColor(Qt::red));
}

TEST_F(ViewTreePainterTest, ShadowsFollowOffsetRadiusAndOpacity) {
    auto card = add({20, 20, 60, 40}, white);
    card->layer().setCornerRadius(8);
    card->layer().setShadowColor(UIColor::black());
    // The card spans 20 to 60 down, so its shadow spans 26 to 66 before blurring. The point at 63
    // is under the card and in the shadow; the one at 18 is 8 points above the shadow's edge,
    // where hardly any blur reaches.
    card->layer().setShadowOffset({0, 6});
    card->layer().setShadowRadius(4);
    card->layer().setShadowOpacity(0.5);
    // On grey, both the white card and the darker shadow stand out from the background.
    root->setBackgroundColor(UIColor(0.9, 0.9, 0.9));
    const QImage painted = image();
    const int below = painted.pixelColor(50, 63).lightness(), above = painted.pixelColor(50, 18).lightness(),
              far = painted.pixelColor(50, 95).lightness();
    EXPECT_LT(below, far);
    // Half of the 0.9 grey is about 114, and 20 is taken off as leeway.
    EXPECT_GT(below, 255 / 2 * 0.9 - 20);  // at most half-dark, as the opacity says
    EXPECT_GE(above, far - 3);
    EXPECT_EQ(painted.pixelColor(50, 40), QColor(Qt::white));

    card->setClipsToBounds(true);  // a masking layer shows no shadow, as on the phone
    EXPECT_EQ(at(50, 63).lightness(), far);
}

TEST_F(ViewTreePainterTest, OnlyTheDirtyRegionIsRepainted) {
    add({0, 0, 100, 100}, red);
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Green stands for what was on the canvas before; the tree has no green, so any that is left
    // was not painted over.
    canvas.fill(Qt::green);
    QPainter painter(&canvas);
    // The region runs from 10 to 30 both ways. The red view fills the whole root, so only this
    // limit keeps the points at 5 and 35 green.
    render::paintWindow(*root, painter, CGRect{10, 10, 20, 20});
    painter.end();
    EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(35, 20), QColor(Qt::green));
}

TEST_F(ViewTreePainterTest, PaintingOffTheMainThreadStopsTheProgram) {
    // The threadsafe style runs the test afresh in a new process instead of only forking this one,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The thread is started inside the statement, so it exists only in the child process. That
    // process must end abnormally and print the text below to its error output.
    EXPECT_DEATH(
        {
            std::thread painter([&] {
                QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&canvas);
                render::paintWindow(*root, painter);
            });
            painter.join();
        },
        "main thread only");
}

}  // namespace
