/*
 * Exercises the name pop-up inside a window, from its layout to its removal. The fixture supplies
 * a root view for the pop-up to attach to and counts the dismissal signals. The tests then move
 * time by hand with `driver.advance`, in steps chosen around the 100 ms focus delay and the 300 ms
 * slides, and look at the view tree, the text relay and the count.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/input/Escape.h"

namespace {

using namespace std::chrono_literals;

class FilterNameEditViewTest : public KitTestCase {
protected:
    FilterNameEditViewTest() {
        // Set before any pop-up is made, because the title and tab texts are read once, during
        // creation.
        LocalizationService::shared()->replaceStrings({{"filter_edit_name", "Название набора"},
                                                        {"filter_edit_current", "Обновить текущий набор"},
                                                        {"filter_edit_new", "Сохранить как новый"},
                                                        {"common_ok", "OK"}});
    }
    void SetUp() override {
        KitTestCase::SetUp();
        controller->view()->setBackgroundColor(uikit::UIColor::white());
        // `show` and `dismiss` look for this controller's view and do nothing without it.
        window->setRootViewController(controller);
        layout();
    }
    std::shared_ptr<FilterNameEditView> make(const std::string& name, std::optional<bool> mode) {
        auto popUp = FilterNameEditView::create(name, mode);
        // The count adds up over every pop-up a test makes, so a test that loops has to reset it.
        popUp->didDismissRelay().asObservable().subscribe([this](const rx::Unit&) { ++dismissals; }).disposed(bag);
        return popUp;
    }
    std::shared_ptr<uikit::UIView> root() { return controller->view(); }
    // The panel's bottom edge in the root view, the 12 points of background below it aside.
    uikit::CGFloat panelBottom(const FilterNameEditView& popUp) {
        return popUp.convert(popUp.bounds(), root().get()).maxY();
    }

    std::shared_ptr<uikit::UIViewController> controller = uikit::UIViewController::create();
    int dismissals = 0;
    // Declared last and so destroyed first: the subscriptions, which capture `this`, end before
    // the counter goes.
    rx::DisposeBag bag;
};

TEST_F(FilterNameEditViewTest, TheModeChoosesTabsNameAndSelectedTab) {
    struct Case {
        const char* name;
        std::optional<bool> mode;
        bool tabsShown;
        std::string text;
        int selected;
        // The title's top within its own wrapper, which is the inset alone: 33 under the tabs and
        // 20 without them. The height of the tabs does not enter into it.
        uikit::CGFloat titleTop;
    };
    const Case cases[] = {
        {"offer to update the set", false, true, "Дача", FilterNameEditView::currentSetTab, 33},
        {"rename the set", true, false, "Дача", FilterNameEditView::currentSetTab, 20},
        {"a new set", std::nullopt, false, "", FilterNameEditView::newSetTab, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto popUp = make("Дача", c.mode);
        // Attached directly instead of through `show`, so no slide, keyboard or focus takes part
        // and only the result of setup is checked.
        window->addSubview(popUp);
        popUp->makeConstraints([](uikit::ConstraintMaker& make) { make.left().right().bottom().equalToSuperview(); });
        layout();
        EXPECT_EQ(popUp->saveTypeMenu()->superview() != nullptr, c.tabsShown);
        EXPECT_EQ(popUp->tfInput()->tfInput()->text(), c.text);
        EXPECT_EQ(popUp->textRelay().value(), c.text);
        EXPECT_EQ(popUp->saveTypeMenu()->selectedIndexRelay().value(), c.selected);
        EXPECT_EQ(popUp->lblTitle()->frame().minY(), c.titleTop);
        EXPECT_EQ(popUp->lblTitle()->text(), "Название набора");
        // Leaves the window empty for the next case.
        popUp->removeFromSuperview();
    }
}

TEST_F(FilterNameEditViewTest, ThePanelRidesOnTheKeyboard) {
    const auto popUp = make("Дача", true);
    popUp->show();
    // Exactly the focus delay; the field must be first responder by the end of it.
    driver.advance(100ms);
    EXPECT_TRUE(popUp->tfInput()->tfInput()->isFirstResponder());
    driver.advance(300ms);
    layout();
    driver.setKeyboardHeight(300);
    driver.advance(300ms);
    layout();
    // A keyboard of 300 sets the offset to -300. The half point leaves room for rounding in the
    // layout.
    EXPECT_NEAR(panelBottom(*popUp), root()->bounds().height() - 300, 0.5);
    // Typing updates the text at once.
    driver.deleteBackward(4);
    // "Дача" is four characters, though eight bytes in UTF-8, so four deletions have emptied the
    // field and only the new word remains.
    driver.type("Склад");
    EXPECT_EQ(popUp->textRelay().value(), "Склад");
    driver.dismissKeyboard();
    driver.advance(300ms);
    layout();
    // Hiding the keyboard is not a dismissal: the panel returns to the root's edge, the dimming
    // stays and no signal is sent.
    EXPECT_NEAR(panelBottom(*popUp), root()->bounds().height(), 0.5);
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(popUp->shadowView()->alpha(), 1);
}

TEST_F(FilterNameEditViewTest, EveryWayOutEndsOnceAfterTheSlide) {
    struct Case {
        const char* name;
        std::function<void(FilterNameEditView&)> leave;
    };
    const Case cases[] = {
        {"a tap on the dimmed area", [this](FilterNameEditView& p) { driver.tap(p.shadowView(), {20, 20}); }},
        {"a downward swipe", [this](FilterNameEditView&) { driver.swipe(root(), uikit::UISwipeDirection::down); }},
        {"Escape while the name is edited",
         [this](FilterNameEditView& p) {
             EXPECT_TRUE(p.tfInput()->tfInput()->isFirstResponder());
             EXPECT_TRUE(uikit::performEscape(*window));
         }},
        {"the owner", [](FilterNameEditView& p) { p.dismiss(); }},
        {"the owner twice", [](FilterNameEditView& p) { p.dismiss(); p.dismiss(); }},
    };
    // Taken before the first `show`, which adds a swipe recogniser to the root; the count must
    // return to this after each case.
    const auto recognisersBefore = root()->gestureRecognizers().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dismissals = 0;
        const auto popUp = make("", std::nullopt);
        popUp->show();
        // Covers the focus delay and the slide in, so the field is being edited by the time the
        // Escape case checks it.
        driver.advance(400ms);
        c.leave(*popUp);
        // 200 of the slide's 300 ms have passed, so the signal must not have come yet. The next
        // 200 ms go past the end.
        driver.advance(200ms);
        EXPECT_EQ(dismissals, 0);
        driver.advance(200ms);
        EXPECT_EQ(dismissals, 1);
        EXPECT_EQ(popUp->superview(), nullptr);
        EXPECT_EQ(popUp->shadowView()->superview(), nullptr);
        // Nothing of the pop-up stays on the screen: a later swipe or dismissal does nothing.
        EXPECT_EQ(root()->gestureRecognizers().size(), recognisersBefore);
        driver.swipe(root(), uikit::UISwipeDirection::down);
        popUp->dismiss();
        driver.advance(400ms);
        EXPECT_EQ(dismissals, 1);
    }
}

TEST_F(FilterNameEditViewTest, WithoutARootViewNothingHappens) {
    // With no root controller `show` returns before attaching anything, and `dismiss` has nothing
    // to remove or announce.
    window->setRootViewController(nullptr);
    const auto popUp = make("Дача", false);
    popUp->show();
    popUp->dismiss();
    driver.advance(1s);
    EXPECT_EQ(popUp->superview(), nullptr);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(FilterNameEditViewTest, PopUpOnScreen) {
    const auto popUp = make("Дача, отделка", false);
    popUp->show();
    driver.advance(500ms);
    // The picture is of the panel resting at the bottom edge, so the keyboard is put away and its
    // slide allowed to finish.
    driver.dismissKeyboard();
    driver.advance(400ms);
    layout();
    EXPECT_SCREENSHOT(*window, "filter-name-edit", 2);
}

}  // namespace
