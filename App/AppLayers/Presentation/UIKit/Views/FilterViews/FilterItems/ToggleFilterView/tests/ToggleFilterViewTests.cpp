/*
 * Feeds a list of switch rows in a test window and checks which index a tap reports, which rows
 * remain after a rebuild and how each switch is coloured. The fixture subscribes to the list once
 * and appends each reported index to `tapped`, which the tests compare with what they expect. One
 * set of four items serves all the tests and covers both switch states for enabled and for
 * disabled rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView/ToggleFilterView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using ToggleItem = ToggleFilterView::Item;

// The tests address rows by position, so the order is fixed: enabled on, enabled off, disabled on,
// disabled off. The numbers in the ids match no position, so an id reported in place of an index
// would be noticed.
std::vector<ToggleItem> items() {
    return {
        {.id = "v-17", .model = {.title = "В наличии", .isOn = true, .isDisabled = false}},
        {.id = "v-3", .model = {.title = "Со скидкой", .isOn = false, .isDisabled = false}},
        {.id = "v-9", .model = {.title = "Под заказ", .isOn = true, .isDisabled = true}},
        {.id = "v-1", .model = {.title = "Только в регионе", .isOn = false, .isDisabled = true}},
    };
}

class ToggleFilterViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(list);
        list->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview().inset(20);
        });
        list->onSwitchRelay().asObservable().subscribe([this](int index) { tapped.push_back(index); }).disposed(bag);
    }
    // The cast is unchecked and relies on the stack holding nothing but item rows; at() throws for
    // an index past the last one. Look a row up again after configure, which replaces them.
    std::shared_ptr<ToggleFilterItemView> row(std::size_t index) {
        return std::static_pointer_cast<ToggleFilterItemView>(list->stvContainer()->arrangedSubviews().at(index));
    }

    std::shared_ptr<ToggleFilterView> list = ToggleFilterView::create();
    std::vector<int> tapped;
    // Declared last, so it is destroyed first and ends the subscription that captures `this` while
    // `tapped` still exists.
    rx::DisposeBag bag;
};

TEST_F(ToggleFilterViewTest, ATapReportsTheRowAndLeavesTheSwitch) {
    list->configure(items());
    layout();
    struct Case {
        const char* name;
        std::size_t row;
        bool onTitle;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"an enabled row that is on", 0, false, {0}},
        {"an enabled row that is off, whatever its id", 1, false, {1}},
        {"a disabled row", 2, false, {}},
        {"the title of an enabled row", 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts empty, so the second expects {1} and not {0, 1}.
        tapped.clear();
        const auto target = row(c.row);
        const bool wasOn = target->swToggle()->isOn();
        // The label and the switch have different pointer types, so one is converted to the base
        // view to give the conditional a common type.
        driver.tap(c.onTitle ? std::shared_ptr<uikit::UIView>(target->lblTitle()) : target->swToggle());
        EXPECT_EQ(tapped, c.expected);
        EXPECT_EQ(target->swToggle()->isOn(), wasOn);
    }
}

TEST_F(ToggleFilterViewTest, RebuildingShowsExactlyTheNewRows) {
    list->configure(items());
    // This pointer keeps the old row alive after the list drops it, so its button can still be
    // fired below.
    const auto replaced = row(0);
    auto two = items();
    two.resize(2);
    std::swap(two[0], two[1]);
    list->configure(two);
    layout();
    ASSERT_EQ(list->stvContainer()->arrangedSubviews().size(), 2u);
    EXPECT_EQ(row(0)->lblTitle()->text(), "Со скидкой");
    EXPECT_EQ(row(1)->lblTitle()->text(), "В наличии");
    // A replaced row never reports again.
    replaced->btnToggle()->sendActions(uikit::UIControl::Event::touchUpInside);
    EXPECT_TRUE(tapped.empty());
    // Checks subviews rather than arranged ones: a view taken only out of a stack's arrangement
    // would still be its subview.
    list->configure({});
    EXPECT_TRUE(list->stvContainer()->subviews().empty());
}

TEST_F(ToggleFilterViewTest, SwitchStylesFollowTheState) {
    const auto& colors = UIConfig::shared().colors;
    struct Case {
        const char* name;
        std::size_t row;
        uikit::UIColor track;
        uikit::UIColor thumb;
        bool takesTouches;
    };
    const Case cases[] = {
        {"enabled on", 0, colors.red.red_E91E42.withAlphaComponent(0.4), colors.red.red_E91E42, true},
        {"enabled off", 1, colors.grayscale.gray_B4B4B4, colors.grayscale.white, true},
        {"disabled on", 2, colors.grayscale.gray_F0F0F0, colors.red.red_E91E42.withAlphaComponent(0.7), false},
        {"disabled off", 3, colors.grayscale.gray_F0F0F0, colors.grayscale.white, false},
    };
    list->configure(items());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto toggle = row(c.row)->swToggle();
        EXPECT_EQ(toggle->onTintColor(), c.track);
        EXPECT_EQ(toggle->backgroundColor(), c.track);
        EXPECT_EQ(toggle->tintColor(), c.track);
        EXPECT_EQ(toggle->thumbTintColor(), c.thumb);
        // Half the height gives fully round ends: a height of 30 needs a radius of 15.
        EXPECT_EQ(toggle->layer().cornerRadius(), toggle->frame().height() / 2);
        EXPECT_EQ(row(c.row)->isUserInteractionEnabled(), c.takesTouches);
    }
}

TEST_F(ToggleFilterViewTest, RowsOnScreen) {
    window->setFrame({0, 0, screenWidth, 260});
    list->configure(items());
    EXPECT_SCREENSHOT(*window, "toggle-filter", 2);
}

}  // namespace
