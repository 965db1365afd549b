/*
 * Checks the check box list and the single check box row by laying them out in a window and
 * tapping them through the test driver. The fixture puts one list on screen and records its two
 * outputs side by side: the index stream in `emitted` and the selection closure in `selections`. A
 * test assigns items, taps rows, then compares the marks shown, the items stored and the two
 * records. Rows have to be looked up again after a tap, because the list replaces them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using Item = ListCheckBoxView::Item;

// The asset a row's mark shows.
std::string mark(const CheckBoxView& row) {
    const auto& shown = row.imgLogo()->image();
    return shown ? shown->name() : "none";
}

// The bag is declared last and so destroyed first, which ends the subscriptions before the vectors
// their callbacks write to are gone.
class CheckBoxTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(list);
        list->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
        // Both recorders are attached before any items are assigned, so a report caused by
        // `setItems` itself would be caught too.
        list->selectedIndex().subscribe([this](int index) { emitted.push_back(index); }).disposed(bag);
        list->setSelection([this](int index, bool selected) { selections.emplace_back(index, selected); });
    }
    // Reads the stack afresh at each call, since a row kept from before a tap is no longer the one
    // shown. An index past the end throws, and a view of another class gives null.
    std::shared_ptr<CheckBoxView> row(std::size_t index) const {
        return std::dynamic_pointer_cast<CheckBoxView>(list->itemsStack()->arrangedSubviews().at(index));
    }
    // Rows made by `setItems` or by an earlier tap have no frames yet, so the layout has to come
    // before the tap for it to land on the row.
    void tapRow(std::size_t index) {
        layout();
        driver.tap(row(index));
    }

    std::shared_ptr<ListCheckBoxView> list = ListCheckBoxView::create();
    std::vector<int> emitted;
    std::vector<std::pair<int, bool>> selections;
    rx::DisposeBag bag;
};

TEST_F(CheckBoxTest, RowsShowTheirItems) {
    const auto& grayscale = UIConfig::shared().colors.grayscale;
    // The third field disables a row and the fourth selects it: "3" with false, true shows the
    // plain selected mark and a dark title, while "4" with true, false shows the disabled
    // unselected mark and a gray title.
    list->setItems({{"1", "Новые", false, false}, {"2", "В работе", true, true}, {"3", "Готовы", false, true},
                    {"4", "Отменены", true, false}});
    struct Expected {
        std::string mark;
        uikit::UIColor titleColor;
    };
    const Expected expected[] = {{"icn_check_box_unselected", grayscale.black_444444},
                                 {"icn_check_box_selected_disable", grayscale.gray_828282},
                                 {"icn_check_box_select", grayscale.black_444444},
                                 {"icn_check_box_unselected_disable", grayscale.gray_828282}};
    ASSERT_EQ(list->itemsStack()->arrangedSubviews().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mark(*row(i)), expected[i].mark);
        EXPECT_EQ(row(i)->lblTitle()->textColor(), expected[i].titleColor);
        EXPECT_FALSE(row(i)->lblTitle()->isHidden());
    }
    EXPECT_TRUE(emitted.empty()) << "items assigned in code are not reported";
    EXPECT_TRUE(selections.empty());

    // Looks at `subviews` and not at the arranged ones: in UIKit a view taken out of a stack's
    // arrangement can still be its subview and stay on screen.
    list->setItems({});
    EXPECT_TRUE(list->itemsStack()->subviews().empty());
}

TEST_F(CheckBoxTest, TapTogglesTheRowStoresItAndReportsItsIndexOnce) {
    list->setItems({{"a", "Песок", false, false}, {"b", "Щебень", false, false}, {"c", "Гравий", false, false}});
    // The index stream finds the new state already stored.
    std::vector<bool> storedWhenReported;
    list->selectedIndex()
        .subscribe([this, &storedWhenReported](int index) { storedWhenReported.push_back(list->items()[index].isSelected); })
        .disposed(bag);

    // Holding the old row keeps its address from being reused, so the comparison below really
    // tells two objects apart.
    const auto before = row(2);
    tapRow(2);
    EXPECT_TRUE(list->items()[2].isSelected);
    EXPECT_NE(row(2), before) << "the rows are rebuilt";
    EXPECT_EQ(mark(*row(2)), "icn_check_box_select");
    EXPECT_EQ(selections, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_EQ(emitted, std::vector<int>{2});

    // Another row joins the first: no exclusive choice.
    tapRow(0);
    EXPECT_TRUE(list->items()[0].isSelected);
    EXPECT_TRUE(list->items()[2].isSelected);

    tapRow(2);
    EXPECT_FALSE(list->items()[2].isSelected);
    EXPECT_EQ(mark(*row(2)), "icn_check_box_unselected");
    // The stream names the row that changed and not the direction; unselecting row 2 emits 2
    // again, and the new state has to be read from the items.
    EXPECT_EQ(emitted, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(storedWhenReported, (std::vector<bool>{true, true, false}));
}

TEST_F(CheckBoxTest, DisabledRowIgnoresTaps) {
    // The disabled row starts selected, so a toggle that slipped through would show both in the
    // stored items and in the mark.
    const std::vector<Item> items = {{"a", "Песок", false, false}, {"b", "Щебень", true, true}, {"c", "Гравий", false, false}};
    list->setItems(items);
    tapRow(1);
    EXPECT_EQ(list->items(), items);
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(mark(*row(1)), "icn_check_box_selected_disable");
}

TEST_F(CheckBoxTest, SingleRowWithoutTitleAndDisabledMark) {
    const auto agreement = CheckBoxView::create();
    // A title of nothing but spaces and line breaks counts as no title and hides the label.
    agreement->setTitle(" \n ");
    EXPECT_TRUE(agreement->lblTitle()->isHidden());
    agreement->setTitle("Согласен с условиями");
    EXPECT_FALSE(agreement->lblTitle()->isHidden());

    std::vector<bool> taps;
    std::vector<std::string> order;
    agreement->setTap([&order](bool) { order.push_back("closure"); });
    agreement->tapRelay().asObservable().subscribe([&](bool value) {
        taps.push_back(value);
        order.push_back("stream");
    }).disposed(bag);
    window->addSubview(agreement);
    agreement->makeConstraints([](uikit::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalToSuperview().offset(300);
    });
    layout();
    driver.tap(agreement);
    // A new row starts unselected, so its first tap reports true, the state after the toggle.
    EXPECT_EQ(taps, std::vector<bool>{true});
    EXPECT_EQ(order, (std::vector<std::string>{"closure", "stream"}));

    // Disabled: the state changes, the mark only when the disabled flag is set again.
    agreement->setIsDisable(true);
    // The tap above left the row selected, hence the selected variant of the disabled mark.
    EXPECT_EQ(mark(*agreement), "icn_check_box_selected_disable");
    agreement->setSelected(false);
    EXPECT_FALSE(agreement->selected());
    EXPECT_EQ(mark(*agreement), "icn_check_box_selected_disable");
    agreement->setIsDisable(true);
    EXPECT_EQ(mark(*agreement), "icn_check_box_unselected_disable");
}

TEST_F(CheckBoxTest, ATapAfterTheListIsGoneStoresNothing) {
    list->setItems({{"a", "Песок", false, false}});
    layout();
    // This reference keeps the row alive past its list, with the row's tap handling still in
    // place.
    const auto kept = row(0);
    list->removeFromSuperview();
    // The window's reference went with the line above and the fixture's goes here; both have to go
    // for the list to be destroyed.
    list.reset();
    window->addSubview(kept);
    // Outside the stack nothing sizes the row, so it gets a frame by hand to be hit by the tap.
    kept->setFrame({0, 0, 200, 24});
    driver.tap(kept);
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(selections.empty());
}

}  // namespace
