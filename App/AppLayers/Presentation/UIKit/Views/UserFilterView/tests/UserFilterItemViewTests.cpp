/*
 * Tests one row of a filter list: the title and mark it shows for a model, which relay a tap
 * reaches, and how two rows stack in a picture. The fixture puts a new row in the window before
 * each test, pinned to the top and both sides, with its height left to its content. In the tap
 * test, count() turns relay events into numbers, so the test can tell which pair of relays
 * answered before and after the row is bound again.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/UserFilterView/UserFilterItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class UserFilterItemViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(row);
        row->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    }
    // Answers the index of the new counter in `counters`, not its value. The subscription shares
    // ownership of the number and lasts as long as `bag` holds it.
    int count(const rx::PublishRelay<rx::Unit>& relay) {
        auto counter = std::make_shared<int>(0);
        relay.asObservable().subscribe([counter](const rx::Unit&) { ++*counter; }).disposed(bag);
        counters.push_back(counter);
        return int(counters.size()) - 1;
    }

    std::shared_ptr<UserFilterItemView> row = UserFilterItemView::create();
    std::vector<std::shared_ptr<int>> counters;
    rx::DisposeBag bag;
};

TEST_F(UserFilterItemViewTest, ShowsTheSetAndItsMark) {
    struct Case {
        bool selected;
        const char* mark;
    };
    for (const auto& c : {Case{true, "icn_radio_button_selected"}, Case{false, "icn_radio_button_unselect"}}) {
        SCOPED_TRACE(c.mark);
        row->configure(UserFilterItemView::Model{.title = "Плитка для ванной", .selected = c.selected});
        EXPECT_EQ(row->lblTitle()->text(), "Плитка для ванной");
        // An assertion that stops the test, since the next line dereferences the image.
        ASSERT_TRUE(row->ivSelectionIcon()->image());
        EXPECT_EQ(row->ivSelectionIcon()->image()->name(), c.mark);
    }
    row->configure(std::nullopt);
    EXPECT_EQ(row->lblTitle()->text(), "Плитка для ванной") << "no model keeps what is shown";
}

TEST_F(UserFilterItemViewTest, EditAndSelectReachOnlyTheCurrentRelays) {
    row->configure(UserFilterItemView::Model{.title = "Кирпич", .selected = false});
    // The tap point below is taken from the row's bounds, so the row needs its frame first.
    layout();
    UserFilterItemView::Output first;
    UserFilterItemView::Output second;
    const int firstSelect = count(first.select);
    const int firstEdit = count(first.edit);
    const int secondSelect = count(second.select);
    const int secondEdit = count(second.edit);

    row->bindOutput(first.select, first.edit);
    driver.tap(row->btnEdit());
    EXPECT_EQ(*counters[firstEdit], 1);
    EXPECT_EQ(*counters[firstSelect], 0);
    // A point near the left edge, halfway down, stands for the row outside its edit button: it
    // must raise select and leave edit at 1.
    driver.tap(row, {30, row->bounds().height() / 2});
    EXPECT_EQ(*counters[firstSelect], 1);
    EXPECT_EQ(*counters[firstEdit], 1);

    // The second binding has to replace the first. A subscription left over from the first would
    // bring its counters to 2 on the taps below.
    row->bindOutput(second.select, second.edit);
    driver.tap(row->lblTitle());
    driver.tap(row->btnEdit());
    EXPECT_EQ(*counters[firstSelect], 1);
    EXPECT_EQ(*counters[firstEdit], 1);
    EXPECT_EQ(*counters[secondSelect], 1);
    EXPECT_EQ(*counters[secondEdit], 1);
}

TEST_F(UserFilterItemViewTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 160});
    row->configure(UserFilterItemView::Model{.title = "Плитка для ванной", .selected = true});
    const auto other = UserFilterItemView::create();
    other->configure(UserFilterItemView::Model{
        .title = "Сухие смеси для наружных работ, только в наличии на складе в Москве", .selected = false});
    window->addSubview(other);
    // A lambda cannot capture the member `row` by name, so a local copy of the pointer is
    // captured.
    const auto first = row;
    other->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor());
        make.left().right().equalToSuperview();
    });
    EXPECT_EQ(imageName(*row->ivSelectionIcon()), "icn_radio_button_selected");
    EXPECT_EQ(imageName(*other->ivSelectionIcon()), "icn_radio_button_unselect");
    EXPECT_SCREENSHOT(*window, "user-filter-rows", 2);
}

}  // namespace
