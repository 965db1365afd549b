/*
 * Checks that repainting only the damaged parts of a window leaves the same picture as painting it
 * whole. The first tests prove the check itself, using a swatch that can change colour with or
 * without reporting damage. The next ones attach the check to a test driver and expect its
 * failures when the driver is destroyed. The last runs a table of changes whose drawing reaches
 * outside a view's frame or meets the edge of a repaint. A display is created once its scene is
 * built, so only later changes are compared.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "platform/render/Backend.h"
#include "platform/render/tests/Swatch.h"
#include "platform/render/testing/IncrementalDisplay.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

using render::testing::Swatch;

// A red square of `size` points, as a decoded image.
UIImage redSquare(CGSize size) {
    // One pixel per point, matching the scale of 1 passed below; fractions of a size are cut off.
    // The pixels are encoded as PNG in memory, and toStdString() copies by length, so zero bytes
    // in the data survive.
    QImage pixels(int(size.width), int(size.height), QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    return UIImage(size, 1, std::make_shared<const std::string>(png.toStdString()));
}

class IncrementalDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    IncrementalDisplayTest() {
        window->setBackgroundColor(UIColor::white());
        window->makeKeyAndVisible();
        window->addSubview(swatch);
    }

    // Members are destroyed in reverse order, so the driver outlives the window and the swatch.
    TestDriver driver;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 200, 300});
    std::shared_ptr<Swatch> swatch = Swatch::create(CGRect{20, 200, 40, 40});
};

TEST_F(IncrementalDisplayTest, WhatChangesWithoutDamageIsFoundAndNamed) {
    render::testing::IncrementalDisplay display(window);
    // The second argument says whether the swatch reports the change as damage. Here it does, so
    // the partial repaint must be enough.
    swatch->setColor(UIColor::red(), true);
    EXPECT_TRUE(display.matchesFullPaint());

    swatch->setColor(UIColor::blue(), false);
    // Something else is painted, so the two paints are compared.
    window->setNeedsDisplay({0, 0, 10, 10});
    const auto result = display.matchesFullPaint();
    EXPECT_FALSE(result);
    // The message has to name the swatch's own frame, not the 10 × 10 corner that was repainted.
    EXPECT_NE(std::string(result.message()).find("20,200 40×40"), std::string::npos) << result.message();
    // Once told, it is not told again.
    EXPECT_TRUE(display.matchesFullPaint());
}

TEST_F(IncrementalDisplayTest, AChangeWithoutAnyDamageIsFoundAlsoAtTheDriversEnd) {
    render::testing::IncrementalDisplay display(window);
    // No area is marked at all, so no repaint would prompt a comparison; the call must still
    // notice the stale swatch.
    swatch->setColor(UIColor::blue(), false);
    EXPECT_FALSE(display.matchesFullPaint());
}

// A test's driver with the screen checks on, and its window, declared after the driver as fixtures declare them:
// the window goes first.
struct CheckedTest {
    explicit CheckedTest(bool showsWindow, render::testing::NoWindow noWindow = render::testing::NoWindow::fails) {
        render::Backend::start();
        // When false, the window exists and holds the swatch but is never made visible.
        if (showsWindow) {
            window->setBackgroundColor(UIColor::white());
            window->makeKeyAndVisible();
        }
        window->addSubview(swatch);
        render::testing::checkScreenAfterEachStep(driver, noWindow);
        // Lets the driver settle with the checks already attached, so the starting screen has been
        // seen before the test makes its own change.
        driver.runUntilIdle();
    }

    TestDriver driver;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 200, 300});
    std::shared_ptr<Swatch> swatch = Swatch::create(CGRect{20, 200, 40, 40});
};

TEST(ScreenChecksTest, TheLastChangeOfATestIsComparedWhenItsDriverEnds) {
    // The failure is raised as `test` is destroyed at the closing brace, so the whole object must
    // live inside the macro's statement. No step follows the colour change, which leaves the
    // comparison to the driver's end.
    EXPECT_NONFATAL_FAILURE(
        {
            CheckedTest test(true);
            test.swatch->setColor(UIColor::blue(), false);
        },
        "different from a paint of the whole window");
}

TEST(ScreenChecksTest, ATestThatEndsWithNoWindowShownFails) {
    EXPECT_NONFATAL_FAILURE({ CheckedTest test(false); }, "no window shown");
    // A fixture shared with tests of what has no view allows a test that never showed a window, not one that hid it.
    { CheckedTest test(false, render::testing::NoWindow::allowedWhenNoneWasShown); }
    EXPECT_NONFATAL_FAILURE(
        {
            CheckedTest test(true, render::testing::NoWindow::allowedWhenNoneWasShown);
            test.window->setHidden(true);
        },
        "no window shown");
}

TEST_F(IncrementalDisplayTest, ChangesThatReachTheScreenWhole) {
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // All cases but the last use the fixture's window, and the views they add stay there, so later
    // cases run over what earlier ones left. Each creates its display only after adding its views.
    const std::vector<Case> cases = {
        {"an image larger than its view, swapped for none",
         [this] {
             // The 20-point image is centred in a 16-point view without clipping, so it sticks out
             // by 2 points on every side. Removing it must repaint 98 to 118 across, not just the
             // view's 100 to 116.
             const auto radio = UIImageView::create(redSquare({20, 20}));
             radio->setBackgroundColor(UIColor::green());
             radio->setContentMode(UIViewContentMode::center);
             radio->setFrame({100, 40, 16, 16});
             window->addSubview(radio);
             render::testing::IncrementalDisplay display(window);
             radio->setImage(std::nullopt);
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"content lifted above the keyboard",
         [this] {
             render::testing::IncrementalDisplay display(window);
             // Moving the bounds origin down by 150 draws the content 150 higher: the swatch at
             // 200 appears at 50. Damage reported while shifted must land there too.
             window->setBounds({0, 150, 200, 300});
             EXPECT_TRUE(display.matchesFullPaint());
             swatch->setColor(UIColor::red(), true);
             EXPECT_TRUE(display.matchesFullPaint());
             window->setBounds({0, 0, 200, 300});
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"a shadow cast by what the subviews draw, into a repaint that ends just short of them",
         [this] {
             // The tab has no background, so its shadow comes from the face, which ends at y = 70.
             // The repaint starts at 71, yet the 2-point offset alone carries the shadow to 72.
             // Skipping the face because it lies outside the repaint would lose that strip.
             const auto tab = UIView::create(CGRect{20, 40, 100, 30});
             tab->layer().setShadowOffset({0, 2});
             tab->layer().setShadowRadius(3);
             tab->layer().setShadowOpacity(0.5);
             const auto face = UIView::create(CGRect{0, 0, 100, 30});
             face->setBackgroundColor(UIColor::black());
             const auto title = UIView::create(CGRect{10, 10, 20, 10});
             face->addSubview(title);
             tab->addSubview(face);
             window->addSubview(tab);
             render::testing::IncrementalDisplay display(window);
             window->setNeedsDisplay({0, 71, 200, 20});
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"a round knob with a hairline border, repainted around it",
         [this] {
             // A radius of 14 on 28 points makes a circle. The repaint covers exactly its rows, 98
             // to 126, but is wider, so the smoothed rim and the translucent border must come out
             // as in a full paint.
             const auto knob = UIView::create(CGRect{60, 98, 28, 28});
             knob->setBackgroundColor(UIColor::white());
             knob->layer().setCornerRadius(14);
             knob->layer().setBorderWidth(0.5);
             knob->layer().setBorderColor(UIColor::white(0, 0.1));
             window->addSubview(knob);
             render::testing::IncrementalDisplay display(window);
             window->setNeedsDisplay({20, 98, 160, 28});
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"a label's text whose first glyph reaches left of it, shown",
         [this] {
             const auto label = UILabel::create(CGRect{20, 150, 160, 40});
             // Hidden when the display starts and still hidden when the text is set, so it is the
             // showing that must damage the overhanging glyph as well.
             label->setHidden(true);
             window->addSubview(label);
             render::testing::IncrementalDisplay display(window);
             label->setText("/tmp/act.pdf");
             label->setHidden(false);
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"a switch turned on by a tap and off by code, its thumb's shadow past its sides",
         [this] {
             const auto toggle = UISwitch::create();
             toggle->setFrame({100, 100, 51, 31});
             window->addSubview(toggle);
             render::testing::IncrementalDisplay display(window);
             // Covers both routes to a new state: a touch through the driver, then a direct call.
             driver.tap(toggle);
             EXPECT_TRUE(display.matchesFullPaint());
             toggle->setOn(false);
             EXPECT_TRUE(display.matchesFullPaint());
         }},
        {"a borderless field typed into past its width, its caret at the end just past its side",
         [] {
             // A phone's screen, so that the keyboard leaves the field in sight.
             const auto phone = UIWindow::create(CGRect{0, 0, 390, 844});
             phone->setBackgroundColor(UIColor::white());
             phone->makeKeyAndVisible();
             const auto field = UITextField::create(CGRect{20, 40, 100, 30});
             phone->addSubview(field);
             render::testing::IncrementalDisplay display(phone);
             ASSERT_TRUE(field->becomeFirstResponder());
             EXPECT_TRUE(display.matchesFullPaint());
             for (const char letter : std::string("petr.petrov@vedra.example")) {
                 // Compared after every letter, because the caret moves each time and may leave a
                 // trace at the field's right side, x = 120. The assertion stops at the first bad
                 // letter and returns from this lambda only, so other cases still run.
                 field->insertText(std::string(1, letter));
                 ASSERT_TRUE(display.matchesFullPaint()) << "after " << letter;
             }
             field->deleteBackward();
             EXPECT_TRUE(display.matchesFullPaint());
             // Also takes the caret away, which must leave nothing behind outside the field.
             field->resignFirstResponder();
             EXPECT_TRUE(display.matchesFullPaint());
         }},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure inside it, since all cases share one test.
        SCOPED_TRACE(c.name);
        c.change();
    }
}

}  // namespace
