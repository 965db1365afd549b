/*
 * Checks what performEscape takes in a window: the way out of the topmost layer if there is one,
 * otherwise the Done of the keyboard, otherwise nothing. The fixture keeps a text field in editing
 * and counts the runs of its Done action. Each table case then lays something over the screen, and
 * the loop compares the answer, the closing view's count, the field's editing state and the
 * keyboard. The field must be editing again before each case, since a Done ends it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/input/Escape.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/text/UITextField.h"

using namespace uikit;

namespace {

// A view that is its own way out, as an app's sheet or card is.
class ClosingView final : public UIView {
public:
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    static std::shared_ptr<ClosingView> create(CGRect frame) { return std::shared_ptr<ClosingView>(new ClosingView(frame)); }
    bool accessibilityPerformEscape() override {
        ++closes;
        // True tells the caller that the escape was handled, so that nothing further takes it.
        return true;
    }
    int closes = 0;

private:
    explicit ClosingView(CGRect frame) : UIView(frame) {}
};

// A screen with a field being edited under its keyboard's Done bar, and a layer over it that each case builds.
class EscapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keyboard avoidance is turned on before the toolbar is asked for and before the tap that
        // starts editing.
        KeyboardAvoidance::shared().setEnabled(true);
        window->addSubview(screen);
        screen->addSubview(field);
        KeyboardAvoidance::keyboardToolbar(*field)->doneBarButton()->setAction([this] { ++dones; });
        driver.tap(field);
        ASSERT_TRUE(field->isFirstResponder());
    }
    void TearDown() override {
        // Editing ends while avoidance is still on. Both steps matter to later tests, because the
        // shared KeyboardAvoidance outlives this fixture.
        window->endEditing(true);
        KeyboardAvoidance::shared().setEnabled(false);
    }

    TestDriver driver;
    // The initializer uses `driver`, so the driver has to stay declared above the window.
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    std::shared_ptr<UIView> screen = UIView::create(CGRect{0, 0, 375, 812});
    std::shared_ptr<UITextField> field = UITextField::create(CGRect{20, 100, 335, 40});
    int dones = 0;
};

TEST_F(EscapeTest, TheTopmostLayersWayOutIsTakenElseTheKeyboardsDone) {
    struct Case {
        std::string name;
        // Puts a layer over the screen; answers the view whose way out Escape should take (none for the field's Done
        // or for nothing).
        std::function<std::shared_ptr<ClosingView>(UIView& window)> layer;
        // What performEscape is expected to answer.
        bool taken;
        // False also means that Done is expected to have run once; true, that it did not run.
        bool stillEditing;
    };
    const auto dimmer = [](bool modal) {
        auto view = UIView::create(CGRect{0, 0, 375, 812});
        view->setAccessibilityViewIsModal(modal);
        return view;
    };
    const std::vector<Case> cases = {
        {"nothing over the screen: the keyboard's Done", [](UIView&) { return nullptr; }, true, false},
        {"a sheet over the screen closes, the field under it keeps editing",
         [](UIView& window) {
             // The sheet covers 500 to 812 and leaves the field at 100 to 140 in plain view, yet
             // it is the sheet that closes and not the editing.
             auto sheet = ClosingView::create(CGRect{0, 500, 375, 312});
             sheet->addSubview(UIView::create(CGRect{10, 10, 100, 40}));
             window.addSubview(sheet);
             return sheet;
         },
         true, true},
        {"the way out of what holds the top-most view",
         [dimmer](UIView& window) {
             // The topmost view is a plain one two levels inside the card. Neither it nor `inner`
             // has a way out, so the search has to climb to the card, and the backdrop around the
             // card offers none.
             auto card = ClosingView::create(CGRect{20, 200, 335, 300});
             auto inner = UIView::create(CGRect{0, 0, 335, 300});
             inner->addSubview(UIView::create(CGRect{10, 250, 315, 40}));
             card->addSubview(inner);
             auto backdrop = dimmer(true);
             backdrop->addSubview(card);
             window.addSubview(backdrop);
             return card;
         },
         true, true},
        {"a dimmer without a way out: nothing", [dimmer](UIView& window) { window.addSubview(dimmer(true)); return nullptr; },
         false, true},
        {"a plain view over the screen is no layer: the keyboard's Done",
         [dimmer](UIView& window) { window.addSubview(dimmer(false)); return nullptr; }, true, false},
        {"a hidden or faded sheet is not there: the keyboard's Done",
         [](UIView& window) {
             // Nothing is returned for these two, so their counts go unchecked; that Done runs
             // shows that neither stood in its way.
             auto hidden = ClosingView::create(CGRect{0, 500, 375, 312});
             hidden->setHidden(true);
             auto faded = ClosingView::create(CGRect{0, 500, 375, 312});
             faded->setAlpha(0);
             window.addSubview(hidden);
             window.addSubview(faded);
             return nullptr;
         },
         true, false},
        {"an action given to a plain view by its owner",
         [this](UIView& window) {
             auto veil = UIView::create(CGRect{0, 0, 375, 812});
             veil->setAccessibilityViewIsModal(true);
             // The text is the trace this action leaves, since there is no ClosingView here to
             // count it.
             veil->setAccessibilityEscapeAction([this] { field->setText("closed"); });
             window.addSubview(veil);
             return nullptr;
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the trace between cases. The case that writes it must stay last in the table, or
        // the check after the loop would find an empty text.
        field->setText("");
        // Cases that ended in Done left the field idle, and the tap brings its keyboard back. It
        // can reach the field because the layers of the case before are gone by now.
        if (!field->isFirstResponder()) driver.tap(field);
        ASSERT_TRUE(field->isFirstResponder());
        const int donesBefore = dones;
        // Taken before the layer is added, so that the clean-up at the end of the loop removes as
        // many views as the case put in, be it one or two.
        const auto subviews = window->subviews().size();
        const auto closing = c.layer(*window);
        driver.runUntilIdle();

        EXPECT_EQ(performEscape(*window), c.taken);
        if (closing) EXPECT_EQ(closing->closes, 1);
        EXPECT_EQ(field->isFirstResponder(), c.stillEditing);
        EXPECT_EQ(dones - donesBefore, c.stillEditing ? 0 : 1) << "the app's Done action runs with it";
        EXPECT_EQ(Keyboard::shared().isVisible(), c.stillEditing);

        while (window->subviews().size() > subviews) window->subviews().back()->removeFromSuperview();
    }
    EXPECT_EQ(field->text(), "closed");
}

TEST_F(EscapeTest, WithoutAFieldOrALayerNothingTakesIt) {
    window->endEditing(true);
    driver.runUntilIdle();
    EXPECT_FALSE(performEscape(*window));
}

}  // namespace
