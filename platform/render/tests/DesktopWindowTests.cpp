/*
 * Sends made-up mouse, wheel and key events to a desktop window that shows a small UIKit-like
 * screen, then checks what they did to the views and what the screen shows. The fixture builds the
 * views first, puts the desktop window over them and waits until it is exposed; after that events
 * go in through Qt, and results are read from the views' state or from pixels grabbed off the
 * screen. State follows an event at once, while paint comes with a later frame, so most pixel
 * checks poll through processUntil. The clipboard, the keyboard avoidance switch and the main run
 * loop outlive a single test, so tests set what they need and put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"
#include "platform/render/Backend.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/QtRunLoop.h"
#include "platform/render/tests/Swatch.h"
#include "platform/render/testing/DesktopWindowPaint.h"
#include "platform/render/testing/VirtualDisplay.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/WheelChooser.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIWindow.h"

using namespace std::chrono_literals;
using namespace uikit;

namespace {

// The environment registers itself while globals are being initialised, which is before the tests
// run, so the display is up by the time a window is made. googletest takes ownership of the
// pointer; deleting it here would free it twice.
const auto* const display = ::testing::AddGlobalTestEnvironment(new render::testing::VirtualDisplay("vedra-window-tests"));

using render::testing::processUntil;

using render::testing::Swatch;

// A phone screen with a button, a list to scroll and a field to type into, shown in a desktop window at one
// pixel per point.
class DesktopWindowTest : public ::testing::Test {
protected:
    // The views are in place before the desktop window is made from them, and the test body starts
    // after the window is exposed, since pixels grabbed earlier would not be the window's. If the
    // wait fails, the ASSERT ends the set-up and googletest skips the test body.
    void SetUp() override {
        window->setBackgroundColor(UIColor::white());
        button->setTitle("Send", UIControl::State::normal);
        button->addAction(UIControl::Event::touchUpInside, [this] { ++taps; });
        window->addSubview(button);
        // The content is 2000 points high in a frame of 300, so the drags and notches below stay
        // far from the end of the list.
        list->setContentSize({390, 2000});
        list->addSubview(UIView::create(CGRect{0, 0, 390, 2000}));
        window->addSubview(list);
        window->addSubview(field);
        desktop = std::make_unique<render::DesktopWindow>(window, render::DesktopWindowSettings{.scale = 1.0});
        desktop->show();
        ASSERT_TRUE(processUntil([this] { return desktop->isExposed(); }));
    }

    // Editing ends while the desktop window still exists, then the desktop window goes, and last
    // the tasks still waiting on the main loop are dropped. Left there, they would run during the
    // next test with references to objects of this one.
    void TearDown() override {
        window->endEditing(true);
        desktop.reset();
        platform::RunLoop::main().discardPending();
    }

    // Turns a point of the phone screen into a whole pixel of the desktop window. Clicks, drags
    // and pixel grabs go through here, so they agree on where a point is.
    QPoint at(CGPoint point) const { return desktop->toWindow(point).toPoint(); }

    // Declared first, so it is built before the views and destroyed after them.
    render::QtRunLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIButton> button = UIButton::create(CGRect{20, 60, 150, 44});
    std::shared_ptr<UIScrollView> list = UIScrollView::create(CGRect{0, 200, 390, 300});
    std::shared_ptr<UITextField> field = UITextField::create(CGRect{20, 600, 350, 40});
    // Made in SetUp and released in TearDown, so it is gone before the views below it are
    // destroyed with the fixture.
    std::unique_ptr<render::DesktopWindow> desktop;
    // Counts touchUpInside on the button; tests also read it to show that an event did not press
    // it.
    int taps = 0;
};

// SetUp neither sets insets nor makes the window key, so both have to come from creating the
// window or from showing it.
TEST_F(DesktopWindowTest, TheWindowIsOnePhoneScreen) {
    EXPECT_EQ(desktop->size(), QSize(390, 844));
    EXPECT_EQ(window->frame(), (CGRect{0, 0, 390, 844}));
    EXPECT_EQ(window->safeAreaInsets(), (UIEdgeInsets{47, 0, 34, 0}));
    EXPECT_TRUE(window->isKeyWindow());
}

// The steps share one list and build on its offset: 80 after the drag, 120 after the notch. Moving
// one changes what the next must expect.
TEST_F(DesktopWindowTest, MouseClicksDragsAndTheWheelBecomeTouchesAndScrolling) {
    // The button spans 20 to 170 across and 60 to 104 down, so {95, 82} is its centre and an x of
    // 300 misses it.
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({95, 82}));
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({300, 82}));
    EXPECT_EQ(taps, 1);

    // The list follows the pointer from where the drag began (after the first 20 points).
    QTest::mousePress(desktop.get(), Qt::LeftButton, {}, at({195, 450}));
    // The pointer goes from 450 to 350, which is 100 points up. The first 20 go into starting the
    // drag, which leaves the 80 expected below.
    for (CGFloat y : {430.0, 400.0, 370.0, 350.0}) QTest::mouseMove(desktop.get(), at({195, y}));
    QTest::mouseRelease(desktop.get(), Qt::LeftButton, {}, at({195, 350}));
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 80}));

    // One notch down scrolls the list under the pointer; the button is not in a list.
    const QPointF over = desktop->toWindow({195, 300});
    // An angle of 120 is one notch in Qt's units and negative means down. The offset goes from 80
    // to 120, so a notch is worth 40 points. sendEvent delivers before it returns, so the check
    // needs no wait.
    QWheelEvent notch(over, desktop->mapToGlobal(over), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(desktop.get(), &notch);
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 120}));
    // Same notch, but over the button's centre: the list must stay at 120, because a wheel event
    // belongs to what is under the pointer.
    QWheelEvent elsewhere(desktop->toWindow({95, 82}), {}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(desktop.get(), &elsewhere);
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 120}));

    // Content left out of range settles under the wheel, also where there is nothing to scroll.
    for (const CGFloat height : {2000.0, 100.0}) {
        SCOPED_TRACE(height);
        list->setContentSize({390, height});
        // An offset of 2500 lies beyond both contents, and setting it does not pull it back. With
        // a height of 100 the content is shorter than the list's 300, so there is nowhere to
        // scroll, yet the notch must still bring the offset to its limit.
        list->setContentOffset({0, 2500});
        QCoreApplication::sendEvent(desktop.get(), &notch);
        EXPECT_EQ(list->contentOffset(), list->maximumContentOffset());
    }
}

TEST_F(DesktopWindowTest, ADoubleClickIsADoubleTapInOnePlace) {
    const auto picture = UIView::create(CGRect{0, 650, 390, 150});
    const auto doubleTap = UITapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    int doubleTaps = 0;
    // A recognizer may call its target in more than one state, so the count takes just the
    // recognized one.
    doubleTap->addTarget([&](UIGestureRecognizer& recognizer) {
        if (recognizer.state() == UIGestureRecognizer::recognized) ++doubleTaps;
    });
    picture->addGestureRecognizer(doubleTap);
    window->addSubview(picture);

    QTest::mouseDClick(desktop.get(), Qt::LeftButton, {}, at({100, 700}));
    EXPECT_EQ(doubleTaps, 1);
    // Two clicks far apart are two single taps.
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({40, 660}));
    // The clicks are 300 points apart across and 130 down. The count staying at 1 also shows that
    // neither of them pairs up with the double click before.
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({340, 790}));
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(DesktopWindowTest, KeysGoToTheFocusedField) {
    int returns = 0;
    field->addAction(UIControl::Event::editingDidEndOnExit, [&] { ++returns; });
    // Nothing has the focus yet, so the letter has nowhere to go and the field stays empty.
    QTest::keyClick(desktop.get(), 'q');
    EXPECT_EQ(field->text(), "");

    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, 620}));
    ASSERT_TRUE(field->isFirstResponder());
    for (char key : std::string("abc")) QTest::keyClick(desktop.get(), key);
    // Backspace turns "abc" into "ab", Left puts the caret between the two letters, and the x goes
    // in there, giving "axb". Text added at the end regardless of the caret would give "abx".
    QTest::keyClick(desktop.get(), Qt::Key_Backspace);
    QTest::keyClick(desktop.get(), Qt::Key_Left);
    QTest::keyClick(desktop.get(), 'x');
    EXPECT_EQ(field->text(), "axb");
    // The caret stands after the x, so it has to go to the end first for the paste to give "axb42"
    // and not "ax42b".
    QTest::keyClick(desktop.get(), Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keySequence(desktop.get(), QKeySequence::Paste);
    EXPECT_EQ(field->text(), "axb42");

    // Return both fires editingDidEndOnExit and gives up the focus; the two checks below cover one
    // each.
    QTest::keyClick(desktop.get(), Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(field->isFirstResponder());
}

// A field whose keys are a wheel shows what the wheel chose: typed letters, pastes and Backspace leave it alone,
// while the arrows still turn the wheel.
TEST_F(DesktopWindowTest, TheKeysOfAFieldChosenOnAWheelTypeNothingIntoIt) {
    const auto wheel = uikit::UIPickerView::create();
    wheel->setTitles({"Москва", "Казань"});
    wheel->selectRow(1);
    field->setInputView(wheel);
    // The test writes the text itself to match row 1. No handler here carries the wheel's row into
    // the field, so after the arrow key below just the row is checked.
    field->setText("Казань");
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, 620}));
    ASSERT_TRUE(field->isFirstResponder());

    for (char key : std::string("abc")) QTest::keyClick(desktop.get(), key);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keySequence(desktop.get(), QKeySequence::Paste);
    QTest::keyClick(desktop.get(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "Казань");

    QTest::keyClick(desktop.get(), Qt::Key_Up);
    EXPECT_EQ(wheel->selectedRow(), 0);
}

// The desktop's shortcuts: Ctrl+A selects the whole text of the focused field, Ctrl+C and Ctrl+X put the selection
// on the desktop's clipboard (never a password's), Ctrl+V pastes it.
TEST_F(DesktopWindowTest, TheDesktopsEditingShortcutsSelectCopyCutAndPaste) {
    // One run: "Vedra" is typed, the shortcuts are pressed in order, then typedAfter is typed.
    // That last text shows a selection that cannot be read directly: an "x" that leaves just "x"
    // must have replaced a selected word, whereas without a selection it would give "Vedrax".
    struct Case {
        std::string name;
        bool secure;
        std::vector<QKeySequence::StandardKey> shortcuts;
        std::string typedAfter;
        std::string text;
        std::string clipboard;
    };
    using Key = QKeySequence::StandardKey;
    // "before" is what the clipboard holds at the start of a run, so finding it again means
    // nothing was put there. In the third case the cut empties the field and the two pastes then
    // give "VedraVedra".
    const std::vector<Case> cases = {
        {"select all, then type over it", false, {Key::SelectAll}, "x", "x", "before"},
        {"select all and copy", false, {Key::SelectAll, Key::Copy}, "", "Vedra", "Vedra"},
        {"select all and cut, then paste twice", false, {Key::SelectAll, Key::Cut, Key::Paste, Key::Paste}, "",
         "VedraVedra", "Vedra"},
        {"copy and cut without a selection", false, {Key::Copy, Key::Cut}, "", "Vedra", "before"},
        {"a password is selected, but neither copied nor cut", true, {Key::SelectAll, Key::Copy, Key::Cut}, "x", "x",
         "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ending the editing of the last case first, and setting up the text and secure entry
        // before the click, gives the case a new editing session with no selection left over.
        window->endEditing(true);
        field->setText("");
        field->setSecureTextEntry(c.secure);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, 620}));
        ASSERT_TRUE(field->isFirstResponder());
        for (char key : std::string("Vedra")) QTest::keyClick(desktop.get(), key);
        // Qt looks up which keys a standard shortcut has on the platform, so the cases name the
        // action and not the keys.
        for (const auto shortcut : c.shortcuts) QTest::keySequence(desktop.get(), shortcut);
        for (char key : c.typedAfter) QTest::keyClick(desktop.get(), key);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
    }
}

// With keyboard avoidance on, a field the keys would cover shows above them, is painted and takes clicks where it
// shows, and the keyboard's Done, where the window paints it, puts the keys away and the content back.
TEST_F(DesktopWindowTest, AFieldTheKeyboardWouldCoverShowsAboveItAndTheKeyboardsDoneTakesClicks) {
    // The switch is shared by the whole process, so the test turns it off again at its end; other
    // tests expect the window's content not to move.
    KeyboardAvoidance::shared().setEnabled(true);
    // A red mark on the field's left end, from 20 to 40 across the window. Its middle, at 30,
    // tells by one pixel where the field is painted.
    const auto swatch = UIView::create(CGRect{0, 0, 20, 40});
    swatch->setBackgroundColor(UIColor::red());
    field->addSubview(swatch);
    // Grabs one pixel from the screen and not from the views, so it tells what was really painted
    // and stays on the old colour until a new frame is out.
    const auto pixelAt = [this](CGPoint point) {
        const QPoint pixel = at(point);
        return desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, 620}));
    ASSERT_TRUE(field->isFirstResponder());
    const CGFloat keyboardTop = 844 - Keyboard::shared().visibleHeight();
    // The field's bottom (640) ten points above the keys.
    const CGFloat lift = 640 + 10 - keyboardTop;
    // The content is lifted by moving the origin of the window's bounds, as in scrolling. The
    // field's own frame stays at 600, so places on the screen below are the frame's less the lift.
    EXPECT_EQ(window->bounds().origin.y, lift);
    EXPECT_TRUE(processUntil([&] { return pixelAt({30, 620 - lift}) == QColor(Qt::red); })) << "painted where it shows";

    // The x of 100 is clear of the red mark, so the click lands on the field itself. The letters
    // typed next show that the field still takes keys after it.
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({100, 620 - lift}));
    EXPECT_TRUE(field->isFirstResponder()) << "a click where the field shows lands on it";
    for (char key : std::string("ok")) QTest::keyClick(desktop.get(), key);
    EXPECT_EQ(field->text(), "ok");

    const auto toolbar = KeyboardAvoidance::keyboardToolbar(*field);
    const auto done = toolbar->tapArea(*toolbar->doneBarButton());
    ASSERT_TRUE(done);
    // The tap area is in the toolbar's own coordinates. The toolbar's top is the keyboard's top
    // and its left edge is the window's, so just the y needs shifting.
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({done->midX(), keyboardTop + done->midY()}));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(window->bounds().origin.y, 0);
    // With the origin back at 0 the red mark has to be painted at its unlifted height again.
    EXPECT_TRUE(processUntil([&] { return pixelAt({30, 620}) == QColor(Qt::red); }));
    KeyboardAvoidance::shared().setEnabled(false);
}

// A pager of three coloured pages across the screen: a quick swipe turns one page its way, a slow drag turns one only
// past half a page, and a swipe that rests before the release is a slow one. The clock between the mouse's moves is
// the run loop's.
TEST_F(DesktopWindowTest, AQuickSwipeOrASlowDragPastHalfAPageTurnsThePager) {
    // Time moves when the test advances it, so the speed of a swipe comes from the case's numbers
    // and not from how fast the machine runs.
    platform::VirtualTime time;
    const auto pager = UIScrollView::create(CGRect{0, 650, 390, 150});
    pager->setPagingEnabled(true);
    pager->setContentSize({3 * 390, 150});
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    for (std::size_t page = 0; page < colours.size(); ++page) {
        const auto view = UIView::create(CGRect{390.0 * double(page), 0, 390, 150});
        // The pages are in pure colours, so a single pixel tells which one shows.
        view->setBackgroundColor(UIColor(colours[page].redF(), colours[page].greenF(), colours[page].blueF(), 1));
        pager->addSubview(view);
    }
    window->addSubview(pager);
    const auto pixelAt = [this](CGPoint point) {
        const QPoint pixel = at(point);
        return desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0);
    };

    // The pages count from 0. betweenMoves passes before each move, and restBeforeRelease passes
    // after the last one with the pointer still.
    struct Case {
        std::string name;
        int from;
        CGFloat distance;  // negative to the left
        int moves;
        std::chrono::milliseconds betweenMoves;
        std::chrono::milliseconds restBeforeRelease;
        int page;
    };
    // The quick swipe of 120 points takes 4 × 10 = 40 ms, 3 points a millisecond, and turns the
    // page although it is short of half a page, 195 points. The slow drag of the same length takes
    // 12 × 125 = 1500 ms and falls back; at 240 points it is past the half and turns. From page 2
    // a swipe to the left has no page to go to and stays.
    const std::vector<Case> cases = {
        {"a quick swipe of 120 points to the left", 0, -120, 4, 10ms, 0ms, 1},
        {"a quick swipe of 100 points to the right", 1, 100, 4, 10ms, 0ms, 0},
        {"a quick swipe of 160 points from the middle page", 1, -160, 4, 15ms, 0ms, 2},
        {"a quick swipe past the last page", 2, -120, 4, 10ms, 0ms, 2},
        {"a slow drag of 120 points", 0, -120, 12, 125ms, 0ms, 0},
        {"a slow drag past half a page", 0, -240, 12, 125ms, 0ms, 1},
        {"a quick swipe that rests before the release", 0, -120, 4, 10ms, 200ms, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pager->setContentOffset({390.0 * c.from, 0});
        // A drag to the left starts near the right edge and one to the right near the left edge,
        // so the pointer stays on the screen: the longest goes from 350 to 110. The y of 725 is
        // the middle of the pager.
        const CGFloat startX = c.distance < 0 ? 350 : 40, y = 725;
        QTest::mousePress(desktop.get(), Qt::LeftButton, {}, at({startX, y}));
        for (int move = 1; move <= c.moves; ++move) {
            time.advance(c.betweenMoves);
            // The distance is split evenly and the last move already reaches its end: -120 in 4
            // moves gives 320, 290, 260 and 230. The release then adds no movement of its own.
            QTest::mouseMove(desktop.get(), at({startX + c.distance * move / c.moves, y}));
        }
        time.advance(c.restBeforeRelease);
        QTest::mouseRelease(desktop.get(), Qt::LeftButton, {}, at({startX + c.distance, y}));

        // The offset is the target page's right after the release, while the screen may take more
        // frames to get there, so just the colour is waited for.
        EXPECT_EQ(pager->contentOffset(), (CGPoint{390.0 * c.page, 0}));
        EXPECT_TRUE(processUntil([&] { return pixelAt({195, y}) == colours[std::size_t(c.page)]; })) << "the page shows";
    }
}

// Escape takes the way out of what shows on top: a veil's own first, then the keyboard's Done; with neither it does
// nothing. Each step shows on the screen.
TEST_F(DesktopWindowTest, EscapeClosesTheTopmostLayerThenPutsTheKeyboardAway) {
    KeyboardAvoidance::shared().setEnabled(true);
    const auto pixelAt = [this](CGPoint point) {
        const QPoint pixel = at(point);
        return desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, 620}));
    ASSERT_TRUE(field->isFirstResponder());
    const auto veil = UIView::create(CGRect{0, 0, 390, 844});
    veil->setBackgroundColor(UIColor::red());
    // Being modal is what makes the veil a layer for Escape to ask before the keyboard.
    veil->setAccessibilityViewIsModal(true);
    veil->setAccessibilityEscapeAction([&veil] { veil->removeFromSuperview(); });
    window->addSubview(veil);
    // The veil has to be seen on the screen first, or the white checked after Escape could be a
    // frame from before it was added.
    ASSERT_TRUE(processUntil([&] { return pixelAt({195, 100}) == QColor(Qt::red); }));

    QTest::keyClick(desktop.get(), Qt::Key_Escape);
    EXPECT_EQ(veil->superview(), nullptr);
    EXPECT_TRUE(field->isFirstResponder()) << "the field under the veil keeps its keyboard";
    EXPECT_TRUE(processUntil([&] { return pixelAt({195, 100}) == QColor(Qt::white); }));

    // A pixel in the bottom row, taken after the veil is gone and while the keys still show. The
    // check below compares with it, so it does not depend on the keyboard's actual colour.
    const QColor keyboardColor = pixelAt({195, 843});
    QTest::keyClick(desktop.get(), Qt::Key_Escape);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_TRUE(processUntil([&] { return pixelAt({195, 843}) != keyboardColor; })) << "the keyboard goes from the screen";

    QTest::keyClick(desktop.get(), Qt::Key_Escape);
    EXPECT_FALSE(field->isFirstResponder());
    // None of the three Escapes may press the button.
    EXPECT_EQ(taps, 0);
    KeyboardAvoidance::shared().setEnabled(false);
}

// Each turn stops on a row, is announced, and shows on the screen; the wheel shows from the keyboard's top.
TEST_F(DesktopWindowTest, APickerWheelInPlaceOfTheKeysTurnsByClicksDragsTheMouseWheelAndArrowKeys) {
    const auto chooser = uikit::testing::WheelChooser::create();
    window->addSubview(chooser);
    chooser->picker->setTitles({"Newest", "Oldest", "Cheapest", "Dearest", "By title", "By rating"});
    std::vector<int> announced;
    chooser->picker->didSelectRow.add([&](int row, std::size_t) { announced.push_back(row); });
    ASSERT_TRUE(chooser->becomeFirstResponder());
    // The wheel takes the bottom 216 points, so its top is at 628 and its middle at 736.
    const CGFloat middle = 844 - 216 + 108;
    // Grabs the whole wheel, 390 by 216 pixels, so a turn shows wherever on the wheel its pixels
    // change.
    const auto wheelPixels = [this, middle] {
        const QPoint corner = at({0, middle - 108});
        return desktop->screen()->grabWindow(desktop->winId(), corner.x(), corner.y(), 390, 216).toImage();
    };
    // Holds the steps back until the wheel's corner is painted; otherwise the first picture taken
    // before a step could differ from the next for that reason alone.
    ASSERT_TRUE(processUntil([&] { return wheelPixels().pixelColor(2, 2) != QColor(Qt::black); }));

    // The steps run on one wheel and each starts where the last stopped: from row 0 to 1, 3, 4, 3
    // and 5. The row is the one selected after the step, not a distance.
    struct Step {
        std::string name;
        std::function<void()> act;
        int row;
    };
    const std::vector<Step> steps = {
        {"a click on the row under the middle",
         [&] { QTest::mouseClick(desktop.get(), Qt::LeftButton, {}, at({195, middle + 33})); }, 1},
        {"a drag up by two rows",
         [&] {
             // A drag of 88 points turns two rows, from 1 to 3. The wheel ends on a whole row and
             // not between two where the pointer let go.
             QTest::mousePress(desktop.get(), Qt::LeftButton, {}, at({195, middle}));
             for (CGFloat y : {middle - 20, middle - 50, middle - 88}) QTest::mouseMove(desktop.get(), at({195, y}));
             QTest::mouseRelease(desktop.get(), Qt::LeftButton, {}, at({195, middle - 88}));
         },
         3},
        {"a notch of the mouse wheel down",
         [&] {
             const QPointF over = desktop->toWindow({195, middle});
             QWheelEvent notch(over, desktop->mapToGlobal(over), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(desktop.get(), &notch);
         },
         4},
        {"the up arrow", [&] { QTest::keyClick(desktop.get(), Qt::Key_Up); }, 3},
        {"the down arrow twice",
         [&] {
             QTest::keyClick(desktop.get(), Qt::Key_Down);
             QTest::keyClick(desktop.get(), Qt::Key_Down);
         },
         5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The picture is taken before the step acts, so the wait below ends on a change that the
        // step made.
        const QImage before = wheelPixels();
        step.act();
        EXPECT_EQ(chooser->picker->selectedRow(), step.row);
        EXPECT_EQ(announced.back(), step.row);
        EXPECT_TRUE(processUntil([&] { return wheelPixels() != before; })) << "the turn shows";
    }
    // Five steps give six announcements: the last step presses the key twice and announces 4 on
    // its way to 5. The drag announces just 3, not the row 2 it passed.
    EXPECT_EQ(announced, (std::vector<int>{1, 3, 4, 3, 4, 5}));
}

TEST_F(DesktopWindowTest, TabAndShiftTabMoveBetweenTheFieldsOfTheForm) {
    const auto upper = UITextField::create(CGRect{20, 520, 350, 40});
    const auto lower = UITextField::create(CGRect{20, 700, 350, 40});
    // The lower field is added before the upper one, so the order of adding (field, lower, upper)
    // differs from the order down the screen (upper, field, lower). The checks follow the
    // screen's.
    window->addSubview(lower);
    window->addSubview(upper);
    QTest::keyClick(desktop.get(), Qt::Key_Tab);
    EXPECT_TRUE(upper->isFirstResponder()) << "from no focus to the first field";
    QTest::keyClick(desktop.get(), Qt::Key_Tab);
    EXPECT_TRUE(field->isFirstResponder());
    QTest::keyClick(desktop.get(), 'a');
    EXPECT_EQ(field->text(), "a") << "Tab itself types nothing";
    QTest::keyClick(desktop.get(), Qt::Key_Tab);
    EXPECT_TRUE(lower->isFirstResponder());
    QTest::keyClick(desktop.get(), Qt::Key_Tab);
    EXPECT_TRUE(upper->isFirstResponder()) << "round from the last to the first";
    // Going back comes in two forms, a key of its own or Tab with Shift held, and both have to
    // work.
    QTest::keyClick(desktop.get(), Qt::Key_Backtab);
    EXPECT_TRUE(lower->isFirstResponder());
    QTest::keyClick(desktop.get(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(DesktopWindowTest, PostsFromOtherThreadsAndTimersRunOnTheOneLoop) {
    // Empty until the task runs, so a task that never ran is told apart from one that ran on
    // another thread; the comparison with true at the end fails for both.
    std::optional<bool> onMain;
    bool timerRan = false;
    QEventLoop waiting;
    // A limit of five seconds, so a lost post fails the checks instead of hanging the test. The
    // loop is the timer's context, so the timer dies with it.
    QTimer::singleShot(5000, &waiting, [&] { waiting.quit(); });
    // The worker may post before exec() starts. The task then waits for the main loop, which runs
    // inside exec(), so quit() cannot come too early.
    std::thread worker([&] {
        platform::RunLoop::main().post([&] {
            onMain = platform::isMainThread();
            platform::RunLoop::main().postAfter(20ms, [&] {
                timerRan = true;
                waiting.quit();
            });
        });
    });
    waiting.exec();
    // Joined before the checks, because the worker refers to locals of this test and a thread must
    // not be joinable when it is destroyed.
    worker.join();
    EXPECT_EQ(onMain, true);
    EXPECT_TRUE(timerRan);
}

TEST_F(DesktopWindowTest, WhatChangesIsPaintedOnTheScreen) {
    const auto swatch = UIView::create(CGRect{300, 60, 40, 40});
    swatch->setBackgroundColor(UIColor::red());
    window->addSubview(swatch);
    const auto pixelAt = [this](CGPoint point) {
        const QPoint pixel = at(point);
        return desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    EXPECT_TRUE(processUntil([&] { return pixelAt({320, 80}) == QColor(Qt::red); }));
    swatch->setBackgroundColor(UIColor::blue());
    EXPECT_TRUE(processUntil([&] { return pixelAt({320, 80}) == QColor(Qt::blue); }));
    // This point is right of the swatch, which ends at 340, so the repaint must leave the white
    // there alone.
    EXPECT_EQ(pixelAt({360, 80}), QColor(Qt::white));

    // Frames go on by themselves while an animation runs, up to its last.
    UIView::animate(0.1, [&] { swatch->setBackgroundColor(UIColor::green()); });
    // No events have been processed since animate(), so the screen still holds the blue frame.
    // This shows that the green found next came from frames that followed.
    EXPECT_EQ(pixelAt({320, 80}), QColor(Qt::blue));
    EXPECT_TRUE(processUntil([&] { return pixelAt({320, 80}) == QColor(Qt::green); }));
}

// A spinner hidden with what holds it stops its turns, and turns on the screen again once it shows.
TEST_F(DesktopWindowTest, ASpinnerShownAgainTurnsOnTheScreen) {
    const auto holder = UIView::create(CGRect{300, 60, 40, 40});
    const auto spinner = UIActivityIndicatorView::create(UIActivityIndicatorView::Style::large);
    spinner->setFrame({0, 0, 37, 37});
    holder->addSubview(spinner);
    window->addSubview(holder);
    spinner->startAnimating();
    const auto spinnerPixels = [this] {
        const QPoint corner = at({300, 60});
        return desktop->screen()->grabWindow(desktop->winId(), corner.x(), corner.y(), 37, 37).toImage();
    };
    // Takes a picture now and waits for one that differs. A spinner that stands still never gives
    // one, and the wait fails.
    const auto turns = [&] {
        const QImage now = spinnerPixels();
        return processUntil([&] { return spinnerPixels() != now; });
    };
    // The middle of the spinner shows the white behind it, so this waits until the window's
    // background is painted there.
    ASSERT_TRUE(processUntil([&] { return spinnerPixels().pixelColor(18, 18) == QColor(Qt::white); }));
    EXPECT_TRUE(turns());

    // One pixel that is not white is enough to say no, so this holds just when nothing of the
    // spinner is left on the screen.
    const auto blank = [&] {
        const QImage pixels = spinnerPixels();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.pixelColor(x, y) != QColor(Qt::white)) return false;
        return true;
    };
    holder->setHidden(true);
    ASSERT_TRUE(processUntil(blank));
    // Past the next spoke, which finds it hidden.
    QTest::qWait(300);
    holder->setHidden(false);
    EXPECT_TRUE(processUntil([&] { return !blank(); })) << "it shows again";
    EXPECT_TRUE(turns());
    // A second change is asked for because the first could be the spinner still coming back; two
    // in a row show that it keeps turning.
    EXPECT_TRUE(turns());
}

TEST_F(DesktopWindowTest, EachFrameIsReportedOnceItIsOnTheScreen) {
    const auto swatch = UIView::create(CGRect{300, 60, 40, 40});
    swatch->setBackgroundColor(UIColor::red());
    std::vector<QColor> reported;
    // The handler looks at the screen from inside the report. If a frame were reported before it
    // was out, the grab would record the colour from the frame before.
    desktop->setFramePaintedHandler([&] {
        const QPoint pixel = at({320, 80});
        reported.push_back(desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0));
    });
    window->addSubview(swatch);
    ASSERT_TRUE(processUntil([&] { return !reported.empty(); }));
    EXPECT_EQ(reported.back(), QColor(Qt::red));

    // The count is taken before the colour changes, so the wait ends on a report that came after
    // it.
    const std::size_t frames = reported.size();
    swatch->setBackgroundColor(UIColor::blue());
    ASSERT_TRUE(processUntil([&] { return reported.size() > frames; }));
    EXPECT_EQ(reported.back(), QColor(Qt::blue));
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheEventLoop) {
    // A timer of zero fires once the event loop runs, so the window closes inside exec() and not
    // before it. If closing did not end the loop, exec() would not return.
    QTimer::singleShot(0, desktop.get(), [this] { desktop->close(); });
    EXPECT_EQ(QGuiApplication::exec(), 0);
    EXPECT_FALSE(desktop->isVisible());
}

}  // namespace
