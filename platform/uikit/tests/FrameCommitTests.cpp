/*
 * Checks how changes to views become painting: which rectangles of the window are damaged, and how
 * often its display handler is called. Changes are gathered until the loop's turn ends, which
 * runUntilIdle brings about, or until CATransaction::flush commits a frame at once, as the
 * animation tests do after moving the driver's clock. takeDamage hands over the gathered
 * rectangles and leaves none, so each test settles first and then looks at what one change caused.
 * The last tests turn to layout in the commit, a spinner's timer and a window that does not show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/testing/WheelChooser.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIWindow.h"

using namespace std::chrono_literals;
using namespace uikit;

namespace {

std::string describe(const std::vector<CGRect>& rects) {
    std::vector<std::string> texts;
    for (const auto& rect : rects) texts.push_back(toString(rect));
    // Sorting the texts makes the comparison independent of the order in which damage is reported.
    // Two equal rectangles still count as two.
    std::sort(texts.begin(), texts.end());
    std::string all;
    for (const auto& text : texts) all += text + " ";
    return all;
}

// A window shown on a display that counts the commits that asked it to paint.
class FrameCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window shows, so no commit goes uncounted; settle() below then clears
        // what the set-up caused.
        window->setDisplayHandler([this] { ++displays; });
        window->makeKeyAndVisible();
        window->addSubview(card);
        card->addSubview(badge);
        settle();
    }

    // Lets the turn end, then forgets what was painted so far.
    void settle() {
        // The pending commit has to run before the damage and the count are cleared, or it would
        // show up later as if the test had caused it.
        driver.runUntilIdle();
        window->takeDamage();
        displays = 0;
    }

    TestDriver driver;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIView> card = UIView::create(CGRect{20, 100, 200, 80});
    // The half point is deliberate input for rounding: in the window the badge spans 30 to 60.5,
    // which is damaged as 30 to 61.
    std::shared_ptr<UIView> badge = UIView::create(CGRect{10, 10, 30.5, 20});
    int displays = 0;
};

TEST_F(FrameCommitTest, ChangesAreGatheredIntoOneCommitAtTheEndOfTheTurn) {
    badge->setBackgroundColor(UIColor::red());
    badge->setNeedsDisplay();
    // Two changes are pending at this point, and neither has asked for a display.
    EXPECT_EQ(displays, 0);
    driver.runUntilIdle();
    EXPECT_EQ(displays, 1);
    // Whole points around the badge, in window coordinates.
    EXPECT_EQ(describe(window->takeDamage()), describe({{30, 110, 31, 20}}));

    // A turn in which nothing changed makes no further commit, and the damage taken above is not
    // reported again.
    driver.runUntilIdle();
    EXPECT_EQ(displays, 1);
    EXPECT_TRUE(window->takeDamage().empty());
}

TEST_F(FrameCommitTest, WhatChangedOnScreenIsDamaged) {
    struct Case {
        std::string name;
        std::function<void()> change;
        // In window coordinates; empty means that no display may be asked for either.
        std::vector<CGRect> damage;
    };
    const std::vector<Case> cases = {
        {"part of a view", [this] { card->setNeedsDisplay({100, 40, 10, 10}); }, {{120, 140, 10, 10}}},
        {"a move: where it was and where it is",
         [this] { badge->setFrame({150, 50, 30, 20}); }, {{30, 110, 31, 20}, {170, 150, 30, 20}}},
        {"a moved view moves what it holds",
         [this] { card->setCenter({120, 400}); },
         {{20, 100, 200, 80}, {20, 360, 200, 80}}},
        {"hidden: what it held goes too", [this] { card->setHidden(true); }, {{20, 100, 200, 80}}},
        {"removed", [this] { badge->removeFromSuperview(); }, {{30, 110, 31, 20}}},
        {"a shadow reaches beyond the bounds",
         [this] {
             // Moved down by 2, the badge's shadow lies at 30 to 60.5 by 112 to 132. The blur adds
             // about 7 points on all sides, which gives 23 to 68 by 105 to 139 in whole points and
             // takes in the badge itself.
             badge->layer().setShadowOpacity(0.5);
             badge->layer().setShadowOffset({0, 2});
             badge->layer().setShadowRadius(2);
         },
         {{23, 105, 45, 34}}},
        {"a shadow cast by what the subviews draw",
         [this] {
             // The loop makes the card clip, which would cut its shadow off, so clipping is undone
             // here.
             card->setClipsToBounds(false);
             card->layer().setShadowOpacity(0.5);
             card->layer().setShadowRadius(2);
             // Forgets the damage of putting the shadow on, so that what remains comes from the
             // badge's colour alone. The whole card is still expected, since its shadow follows
             // what it holds: 20 to 220 by 100 to 180, moved up by the default offset of 3 and
             // widened by about 7.
             settle();
             badge->setBackgroundColor(UIColor::red());
         },
         {{13, 90, 214, 94}}},
        {"clipped by its superview", [this] { badge->setFrame({180, 60, 100, 100}); }, {{30, 110, 31, 20}, {200, 160, 20, 20}}},
        {"moved under a clip it overflows on every side, as a zoomed picture panned",
         [this] {
             // In the card the badge spans -100 to 300 by -100 to 180, and the new centre shifts
             // it by 10 points both ways. It covers all of the card before and after, so both
             // places clip to the same rectangle, reported once.
             badge->setFrame({-100, -100, 400, 280});
             settle();
             badge->setCenter({90, 30});
         },
         {{20, 100, 200, 80}}},
        {"a change off the window shows nothing", [this] { window->setNeedsDisplay({500, 0, 10, 10}); }, {}},
        {"an image larger than its view, where it shows beyond it",
         [this] {
             const auto radio = UIImageView::create();
             radio->setContentMode(UIViewContentMode::center);
             radio->setFrame({50, 30, 16, 16});
             card->addSubview(radio);
             settle();
             // The image is 4 points larger each way than the view of 16, so centred it sticks out
             // by 2 on all sides: the view at 70, 130 in the window gives damage from 68, 128.
             radio->setImage(UIImage({20, 20}));
         },
         {{68, 128, 20, 20}}},
        {"a spinner as its brightest spoke moves on",
         [this] {
             const auto spinner = UIActivityIndicatorView::create();
             spinner->setFrame({10, 40, 20, 20});
             card->addSubview(spinner);
             spinner->startAnimating();
             settle();
             // Time enough for the spinner to take a step; its start was already settled above.
             driver.advance(125ms);
         },
         {{30, 140, 20, 20}}},
        {"a password field that shows its text as itself",
         [this] {
             const auto field = UITextField::create(CGRect{10, 40, 100, 30});
             field->setSecureTextEntry(true);
             field->setText("Vedra-2024");
             card->addSubview(field);
             settle();
             field->setSecureTextEntry(false);
         },
         // A borderless field's text may reach a little past its sides.
         {{28, 140, 104, 30}}},
        {"content lifted above the keyboard: the damage stays on the screen",
         [this] {
             card->setFrame({20, 400, 200, 80});
             // Scrolls the window's content up by 300, so the card at 400 shows at 100, and damage
             // is expected where it shows. The loop puts the bounds back before the next case.
             window->setBounds({0, 300, 390, 844});
             settle();
             card->setNeedsDisplay();
         },
         {{20, 100, 200, 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases' lambdas read these members when they run, so new views here are what they act
        // on, free of earlier frames, shadows and flags.
        card = UIView::create(CGRect{20, 100, 200, 80});
        badge = UIView::create(CGRect{10, 10, 30.5, 20});
        for (const auto& subview : std::vector(window->subviews())) subview->removeFromSuperview();
        window->setBounds({0, 0, 390, 844});
        window->addSubview(card);
        card->addSubview(badge);
        // Set before settling, because several cases rely on the card cutting off what overflows
        // it.
        card->setClipsToBounds(true);
        settle();
        c.change();
        driver.runUntilIdle();
        EXPECT_EQ(describe(window->takeDamage()), describe(c.damage));
        // However many rectangles a change damages, it asks for one display.
        EXPECT_EQ(displays, c.damage.empty() ? 0 : 1);
    }
}

// The keyboard's bars are no part of the window's tree, but show at its bottom.
TEST_F(FrameCommitTest, WhatTheKeyboardsBarsChangeIsDamagedWhereTheyShow) {
    const auto chooser = uikit::testing::WheelChooser::create();
    window->addSubview(chooser);
    chooser->picker->setTitles({"A", "B", "C"});
    ASSERT_TRUE(chooser->becomeFirstResponder());
    settle();
    // The wheel takes the window's last 216 points, so its top edge is at 628.
    const CGFloat top = 844 - 216, width = chooser->picker->bounds().width();

    chooser->picker->selectRow(2);
    driver.runUntilIdle();
    EXPECT_EQ(describe(window->takeDamage()), describe({{0, top, width, 216}}));
    EXPECT_EQ(displays, 1);
    // The rectangle is in the picker's own coordinates; in the window it lies 628 lower, at 648.
    chooser->picker->setNeedsDisplay({10, 20, 30, 40});
    driver.runUntilIdle();
    EXPECT_EQ(describe(window->takeDamage()), describe({{10, top + 20, 30, 40}}));

    window->endEditing(true);
    // Putting the wheel away damages the place it leaves. Settling drops that, so what follows is
    // due to the selection alone.
    settle();
    chooser->picker->selectRow(0);
    driver.runUntilIdle();
    EXPECT_TRUE(window->takeDamage().empty()) << "a wheel put away shows nothing";
    EXPECT_EQ(displays, 0);
}

TEST_F(FrameCommitTest, TheCommitLaysOutWhatWasMarked) {
    class Counting : public UIView {
    public:
        static std::shared_ptr<Counting> create() { return std::shared_ptr<Counting>(new Counting()); }

        // The count stands for layout passes, and the constraints still set the view's own frame
        // because that is not this method's work.
        void layoutSubviews() override { ++passes; }
        int passes = 0;

    protected:
        Counting() = default;
    };
    const auto counting = Counting::create();
    window->addSubview(counting);
    counting->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(8);
        make.width().height().equalTo(40);
    });
    driver.runUntilIdle();
    EXPECT_EQ(toString(counting->frame()), toString(CGRect{8, 8, 40, 40}));
    EXPECT_EQ(counting->passes, 1);

    counting->updateConstraints([](ConstraintMaker& make) { make.width().equalTo(60); });
    counting->setNeedsLayout();
    counting->setNeedsLayout();
    // Neither the new constraint nor the marks act at once; the old width stays until the commit.
    EXPECT_EQ(counting->frame().width(), 40);
    driver.runUntilIdle();
    EXPECT_EQ(counting->frame().width(), 60);
    // Two marks in one turn make one pass, the second since the view was created.
    EXPECT_EQ(counting->passes, 2);
}

TEST_F(FrameCommitTest, AnAnimationDamagesEachFrameUntilItEnds) {
    // The centre goes from 25.25 to 125 in a straight line, so that the middle of the way can be
    // worked out.
    UIView::animate(0.2, 0, UIViewAnimationOptions::curveLinear, [&] { badge->setCenter({125, 20}); });
    driver.runUntilIdle();
    EXPECT_EQ(describe(window->takeDamage()), describe({{30, 110, 31, 20}}));
    driver.advance(100ms);
    CATransaction::flush();
    // Half way the centre is at 75.125, the left edge at 59.875 in the card and 79.875 in the
    // window. The badge then spans 79.875 to 110.375, which rounds out to 79 to 111. A frame
    // damages the place left as well as the place reached.
    EXPECT_EQ(describe(window->takeDamage()), describe({{30, 110, 31, 20}, {79, 110, 32, 20}}));
    driver.advance(100ms);
    CATransaction::flush();
    // At the end the badge spans 129.75 to 160.25, rounded out to 129 to 161.
    EXPECT_EQ(describe(window->takeDamage()), describe({{79, 110, 32, 20}, {129, 110, 32, 20}}));
    // One more frame after the end finds nothing left to paint.
    CATransaction::flush();
    EXPECT_TRUE(window->takeDamage().empty());
}

TEST_F(FrameCommitTest, TheFrameAfterAnAnimationShowsItsEnd) {
    UIView::animate(0.2, [&] { card->setAlpha(0.5); });
    // One millisecond short of the end the card is painted almost, but not quite, at its final
    // alpha. The frame after that must still damage it, or that last difference would stay on the
    // screen.
    driver.advance(199ms);
    CATransaction::flush();
    window->takeDamage();
    driver.advance(1ms);
    CATransaction::flush();
    EXPECT_EQ(describe(window->takeDamage()), describe({{20, 100, 200, 80}}));
    CATransaction::flush();
    EXPECT_TRUE(window->takeDamage().empty());
}

// A spinner is redrawn by one timer however often it stops and starts, and only while it shows: the main run
// loop's wake-ups (each timer and post) while it turns for a second tell.
TEST_F(FrameCommitTest, ASpinnerWakesTheLoopOnceASpokeOnlyWhileItShows) {
    const auto wakeUpsInASecond = [this] {
        // The handler holds a share of the counter and so never refers to a local that is gone. It
        // is taken off again before the count is read, so that wake-ups between measurements do
        // not add to it.
        auto wakeUps = std::make_shared<std::atomic<int>>(0);
        platform::RunLoop::main().setWakeUpHandler([wakeUps] { ++*wakeUps; });
        driver.advance(1s);
        platform::RunLoop::main().setWakeUpHandler(nullptr);
        return wakeUps->load();
    };
    std::shared_ptr<UIActivityIndicatorView> spinner;
    const auto addSpinner = [&] {
        // Leaves the card off the window, so the caller decides when the spinner comes to show.
        card = UIView::create(CGRect{20, 100, 200, 80});
        spinner = UIActivityIndicatorView::create();
        spinner->setFrame({10, 40, 20, 20});
        card->addSubview(spinner);
    };
    addSpinner();
    window->addSubview(card);
    spinner->startAnimating();
    settle();
    // The count for one spinner turning undisturbed. The cases below must match it exactly, so a
    // second timer left running by a restart would show as a higher number.
    const int turning = wakeUpsInASecond();
    ASSERT_GT(turning, 0);

    struct Case {
        std::string name;
        std::function<void()> change;
        bool turns;
    };
    const std::vector<Case> cases = {
        {"stopped and started again within one spoke's step",
         [&] {
             // No time passes between these calls, so a timer not given up by a stop would still
             // be there when the next start makes its own.
             for (int i = 0; i < 3; ++i) {
                 spinner->stopAnimating();
                 spinner->startAnimating();
             }
         },
         true},
        {"stopped and started again a turn of the loop later",
         [&] {
             spinner->stopAnimating();
             // Lets the loop finish a turn with the spinner stopped, unlike the case above, where
             // the stop and the start fall into the same one.
             driver.runUntilIdle();
             spinner->startAnimating();
         },
         true},
        {"started before it came into the window",
         [&] {
             // The start happens with the card off the window, so it is coming into the window
             // that has to set the spinner going.
             card->removeFromSuperview();
             spinner->stopAnimating();
             spinner->startAnimating();
             window->addSubview(card);
         },
         true},
        {"stopped", [&] { spinner->stopAnimating(); }, false},
        {"hidden while it spins",
         [&] {
             spinner->setHidesWhenStopped(false);
             spinner->setHidden(true);
         },
         false},
        {"in a hidden view", [&] { card->setHidden(true); }, false},
        {"in a transparent view", [&] { card->setAlpha(0); }, false},
        {"taken off the window", [&] { card->removeFromSuperview(); }, false},
        {"in a window that does not show", [&] { window->setHidden(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One case hides the window itself, which is not among the views rebuilt here and has to
        // be shown again by hand.
        window->setHidden(false);
        for (const auto& subview : std::vector(window->subviews())) subview->removeFromSuperview();
        addSpinner();
        window->addSubview(card);
        spinner->startAnimating();
        settle();
        c.change();
        // Wake-ups that belong to the change itself are let go by before the second is measured.
        settle();
        EXPECT_EQ(wakeUpsInASecond(), c.turns ? turning : 0);
    }
}

TEST_F(FrameCommitTest, AWindowThatDoesNotShowIsNeitherLaidOutNorDisplayed) {
    window->setHidden(true);
    settle();
    badge->setNeedsDisplay();
    badge->setNeedsLayout();
    driver.runUntilIdle();
    EXPECT_EQ(displays, 0);
    // The mark outlives the skipped commit, so the need for layout is not lost while the window is
    // hidden.
    EXPECT_TRUE(badge->needsLayout());
}

}  // namespace
