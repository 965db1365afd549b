/*
 * Checks coveredButtons, which answers texts about the buttons of a window that a person could not
 * press whole. One test walks a table of arrangements. For each, it builds a fresh screen with one
 * button, lets the case lay something over the button, move it or put it in a list, then lays out
 * the window and compares the answer with the case's flag. The fixture's window and driver last
 * through the whole table, so the loop itself has to undo what a case did to them, a raised
 * keyboard included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/CoveredButtons.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// A screen with one button near its bottom, and what may lie over it.
class CoveredButtonsTest : public ::testing::Test {
protected:
    // The window shown here serves all the cases, while the screen and the button are replaced by
    // the loop before each one.
    CoveredButtonsTest() {
        window->makeKeyAndVisible();
        window->addSubview(screen);
        button->setTitle("Применить", UIControl::State::normal);
        screen->addSubview(button);
    }

    // The button at `y` in the content of a list of 2000 points that fills `frame` of the screen.
    std::shared_ptr<UIScrollView> inList(CGRect frame, UIEdgeInsets inset, CGFloat y) {
        const auto list = UIScrollView::create(frame);
        // With 2000 points of content, a button at 1950 ends at 1998 and lies inside it, while one
        // at 2100 lies past its end where no scrolling leads.
        list->setContentSize({390, 2000});
        list->setContentInset(inset);
        screen->addSubview(list);
        button->removeFromSuperview();
        // From here on the button's frame is in the list's content coordinates, so `y` is a place
        // on the screen only while the list is unscrolled and starts at the top.
        button->setFrame({16, y, 358, 48});
        list->addSubview(button);
        return list;
    }

    std::vector<std::string> found() {
        // Layout comes first, so that the answer is taken from settled frames and not from changes
        // still pending.
        window->layoutIfNeeded();
        return coveredButtons(*window);
    }

    // Declared first, so it is built before the window and the views and destroyed after them.
    TestDriver driver;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIView> screen = UIView::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIButton> button = UIButton::create(CGRect{16, 730, 358, 48});
};

TEST_F(CoveredButtonsTest, AButtonAPersonCannotPressWholeIsNamed) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        // True expects exactly one text, naming the button; false expects none.
        bool covered;
    };
    // The lambdas hold `this` and read `screen` and `button` when they run, so they act on the
    // views the loop has just made and not on those that existed when the table was built.
    const std::vector<Case> cases = {
        {"in plain sight", [] {}, false},
        {"its lower part under a bar",
         [this] { screen->addSubview(UIView::create(CGRect{0, 770, 390, 74})); }, true},
        {"wholly under a busy overlay",
         [this] {
             // The overlay spans 100 to 844 and so hides the whole button at 730 to 778. Being
             // modal is what makes the case pass as not covered: a plain view that hides the
             // button wholly is reported two cases below.
             const auto overlay = UIView::create(CGRect{0, 100, 390, 744});
             overlay->setAccessibilityViewIsModal(true);
             screen->addSubview(overlay);
         },
         false},
        {"wholly under a bar", [this] { screen->addSubview(UIView::create(CGRect{0, 700, 390, 144})); }, true},
        {"a label over it takes no touch",
         [this] {
             // It overlaps the button's last 8 points, 770 to 778, just as the reported bar does;
             // turning its touches off is the difference.
             const auto label = UIView::create(CGRect{0, 770, 390, 74});
             label->setUserInteractionEnabled(false);
             screen->addSubview(label);
         },
         false},
        {"partly below the screen", [this] { button->setFrame({16, 820, 358, 48}); }, true},
        {"partly above it, in a header sliding away", [this] { button->setFrame({4, -27, 52, 52}); }, false},
        {"wholly under the keyboard",
         [this] {
             // The field sits at 100 to 140, far from the button, so the keyboard it raises is
             // what covers the button.
             const auto field = UITextField::create(CGRect{16, 100, 358, 40});
             screen->addSubview(field);
             driver.focus(field);
         },
         true},
        {"its lower part under the keyboard",
         [this] {
             const auto field = UITextField::create(CGRect{16, 100, 358, 40});
             screen->addSubview(field);
             driver.focus(field);
             // The height is read after the focus, when the keyboard is up. The button then starts
             // 20 points above the keyboard's top edge, which leaves 20 of its 48 points in view
             // and 28 under the keyboard.
             button->setFrame({16, 844 - Keyboard::shared().visibleHeight() - 20, 358, 48});
         },
         true},
        {"under the keyboard of a pop-up's field, behind its dimmer",
         [this] {
             // The field lives inside the modal dimmer, so the keyboard belongs to the layer above
             // the button's screen, and the button behind is not expected to be pressable.
             const auto dimmer = UIView::create(CGRect{0, 0, 390, 844});
             dimmer->setAccessibilityViewIsModal(true);
             screen->addSubview(dimmer);
             const auto field = UITextField::create(CGRect{16, 100, 358, 40});
             dimmer->addSubview(field);
             driver.focus(field);
         },
         false},
        {"wholly off the screen", [this] { button->setFrame({16, 900, 358, 48}); }, false},
        {"a tap area without a title or an image, under a panel",
         [this] {
             // Without a title or an image the button draws nothing to name it by, and the panel
             // that hides it wholly does not get it reported.
             button->setTitle(std::nullopt, UIControl::State::normal);
             screen->addSubview(UIView::create(CGRect{0, 700, 390, 144}));
         },
         false},
        {"disabled", [this] { button->setEnabled(false); screen->addSubview(UIView::create(CGRect{0, 770, 390, 74})); }, false},
        {"hidden", [this] { button->setHidden(true); button->setFrame({16, 820, 358, 48}); }, false},
        {"on a screen covered by a presentation",
         [this] { window->addSubview(UIView::create(CGRect{0, 0, 390, 844})); }, false},
        {"in a list, scrolled half out of sight",
         [this] { inList(CGRect{0, 0, 390, 754}, {}, 730); }, false},
        {"in a list, below the keyboard, which its inset leaves room for",
         [this] {
             const auto field = UITextField::create(CGRect{16, 100, 358, 40});
             const auto list = inList(CGRect{0, 0, 390, 844}, {}, 1900);
             list->addSubview(field);
             driver.focus(field);
             // The bottom inset lets the list scroll on by the keyboard's height, which brings the
             // end of the content up to the keyboard's top edge. The button ends at 1948 of 2000,
             // so it can rise 52 points clear of the keyboard.
             list->setContentInset({0, 0, Keyboard::shared().visibleHeight(), 0});
         },
         false},
        {"in a list, past the end of its content", [this] { inList(CGRect{0, 0, 390, 754}, {}, 2100); }, true},
        {"in a list, partly under a neighbour in the list",
         [this] { inList(CGRect{0, 0, 390, 754}, {}, 300)->addSubview(UIView::create(CGRect{200, 290, 190, 80})); }, true},
        {"in a list, half out of sight, partly under a neighbour that scrolls with it",
         [this] { inList(CGRect{0, 0, 390, 754}, {}, 730)->addSubview(UIView::create(CGRect{0, 725, 200, 30})); }, true},
        {"in a list, beside a neighbour that does not reach it",
         [this] { inList(CGRect{0, 0, 390, 754}, {}, 300)->addSubview(UIView::create(CGRect{0, 360, 390, 80})); }, false},
        {"in a list that a pop-up's modal layer covers, out of the room the pop-up's keyboard leaves",
         [this] {
             // Alone, this list has no inset to lift the button at 1900 above a keyboard; the
             // modal pop-up added over it is why nothing is expected.
             inList(CGRect{0, 0, 390, 844}, {}, 1900);
             const auto popUp = UIView::create(CGRect{0, 0, 390, 844});
             popUp->setAccessibilityViewIsModal(true);
             const auto field = UITextField::create(CGRect{16, 400, 358, 40});
             popUp->addSubview(field);
             screen->addSubview(popUp);
             driver.focus(field);
         },
         false},
        {"in a list past the end of its content, where a modal layer leaves a gap over the list",
         [this] {
             // The button at 2100 is out of reach of scrolling in a content of 2000. The overlay
             // starts at 100, so the list still shows in the strip from 0 to 100, and the modal
             // layer does not excuse the button.
             inList(CGRect{0, 0, 390, 754}, {}, 2100);
             const auto overlay = UIView::create(CGRect{0, 100, 390, 744});
             overlay->setAccessibilityViewIsModal(true);
             screen->addSubview(overlay);
         },
         true},
        {"at the end of a list under a bar that its inset leaves out",
         [this] {
             // Scrolled to its end, the list stands at 2000 - 844 = 1156, which puts the button at
             // 794 to 842 on the screen, still under the bar that begins at 770.
             inList(CGRect{0, 0, 390, 844}, {}, 1950);
             screen->addSubview(UIView::create(CGRect{0, 770, 390, 74}));
         },
         true},
        {"at the end of a list under a bar that its inset leaves room for",
         [this] {
             // The inset of 74 moves the end of scrolling to 1230, so the button can reach 720 to
             // 768, just above the bar at 770.
             inList(CGRect{0, 0, 390, 844}, {0, 0, 74, 0}, 1950);
             screen->addSubview(UIView::create(CGRect{0, 770, 390, 74}));
         },
         false},
        {"in a table as tall as its rows, in a list, below what shows of it",
         [this] {
             // The helper first puts the button in the list, and adding it to the table below
             // moves it there. At 50 in a table placed at 900 it lies at 950 in the list's
             // content. The table itself does not scroll, but the outer list can bring the button
             // into view.
             const auto list = inList(CGRect{0, 0, 390, 754}, {}, 50);
             const auto table = UIScrollView::create(CGRect{0, 900, 390, 200});
             table->setScrollEnabled(false);
             table->setContentSize({390, 200});
             list->addSubview(table);
             table->addSubview(button);
         },
         false},
        {"in a folded panel of a list",
         [this] {
             const auto list = inList(CGRect{0, 0, 390, 754}, {}, 0);
             // A panel of no height that clips shows nothing of the button, wherever the list is
             // scrolled.
             const auto panel = UIView::create(CGRect{0, 300, 390, 0});
             panel->setClipsToBounds(true);
             list->addSubview(panel);
             panel->addSubview(button);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop runs over a copy of the list, since removing a view changes the window's own.
        for (const auto& subview : std::vector(window->subviews())) subview->removeFromSuperview();
        // A keyboard raised by the case before would otherwise cover the button of this one.
        driver.dismissKeyboard();
        // New views drop the frames, titles and flags that earlier cases set.
        screen = UIView::create(CGRect{0, 0, 390, 844});
        button = UIButton::create(CGRect{16, 730, 358, 48});
        button->setTitle("Применить", UIControl::State::normal);
        window->addSubview(screen);
        screen->addSubview(button);
        c.arrange();
        const auto covered = found();
        if (c.covered) {
            // An assertion and not an expectation, because front() below must not be called on an
            // empty list; a failure here ends the test and skips the remaining cases.
            ASSERT_EQ(covered.size(), 1u);
            EXPECT_NE(covered.front().find("\"Применить\""), std::string::npos) << covered.front();
        } else {
            EXPECT_TRUE(covered.empty()) << (covered.empty() ? "" : covered.front());
        }
    }
}

}  // namespace
