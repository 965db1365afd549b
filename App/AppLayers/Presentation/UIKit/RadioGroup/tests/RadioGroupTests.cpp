/*
 * Checks the marks, reports and layout of a radio group through its public methods and simulated
 * taps. The fixture puts a group in a window and records the stream and the callback in separate
 * lists, so a test can tell a tap, which reaches both, from a choice made in code, which reaches
 * neither. Marks are compared by image name, and one name carries both the selected and the
 * enabled state of a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using RadioItem = RadioGroupView::Item;

// `bag` comes last among the members and is destroyed first, which ends the stream's subscription
// before `emitted` is gone.
class RadioGroupTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(group);
        group->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
        group->selectedIndex().subscribe([this](int index) { emitted.push_back(index); }).disposed(bag);
        group->setSelectedIndexChanged([this](int index) { changed.push_back(index); });
    }
    // Looked up afresh on each call, since `setItems` replaces the rows. An index past the end
    // makes `at` throw and fails the test.
    std::shared_ptr<RadioGroupItemView> row(std::size_t index) const {
        return std::dynamic_pointer_cast<RadioGroupItemView>(group->itemsStack()->arrangedSubviews().at(index));
    }
    // The mark of every row, in order.
    std::vector<std::string> marks() const {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < group->itemsStack()->arrangedSubviews().size(); ++i) {
            const auto& image = row(i)->ivIcon()->image();
            // A row without an image gives "none", so the result has one entry per row and
            // positions still match.
            result.push_back(image ? image->name() : "none");
        }
        return result;
    }
    void tapRow(std::size_t index) {
        // Rows made by `setItems` have no frame until a layout pass, and the tap needs one to find
        // its place on the screen.
        layout();
        driver.tap(row(index));
    }

    std::shared_ptr<RadioGroupView> group = RadioGroupView::create();
    std::vector<int> emitted;
    std::vector<int> changed;
    rx::DisposeBag bag;
};

const std::string on = "icn_radio_button_selected";
const std::string off = "icn_radio_button_unselect";
const std::string onDisabled = "icn_radio_button_selected_disable";
const std::string offDisabled = "icn_radio_button_unselected_disable";

// No row starts marked, also when some rows are disabled: a row the customer cannot choose is never shown as
// the choice unless the screen marks it.
TEST_F(RadioGroupTest, NewRowsStartUnmarked) {
    struct Case {
        const char* name;
        std::vector<RadioItem> items;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"all enabled", {{"По почте", true}, {"По телефону", true}}, {off, off}},
        {"one disabled", {{"Москва", true}, {"Тверь", false}, {"Клин", true}, {"Дмитров", true}},
         {off, offDisabled, off, off}},
        {"empty", {}, {}},
    };
    // The cases share one group, so each also shows that `setItems` removes the rows of the case
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->setItems(c.items);
        EXPECT_EQ(marks(), c.marks);
        // Still the initial 0 although no row is marked: the value alone does not tell whether
        // anything was chosen.
        EXPECT_EQ(group->select(), 0);
    }
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(changed.empty());
}

TEST_F(RadioGroupTest, SelectMarksARowWithoutReporting) {
    group->setItems({{"Москва", true}, {"Тверь", false}, {"Клин", true}});
    struct Case {
        int index;
        int select;
        std::vector<std::string> marks;
    };
    // The cases run in order on the same rows, and the expected marks build on the step before.
    // Index 1 marks the disabled row; -1 and 3 lie outside the three rows, so its mark stays while
    // `select()` takes the new number; 0 then moves the mark away.
    const Case cases[] = {
        {2, 2, {off, offDisabled, on}},
        {1, 1, {off, onDisabled, off}},  // a disabled row can be shown chosen
        {-1, -1, {off, onDisabled, off}},
        {3, 3, {off, onDisabled, off}},
        {0, 0, {on, offDisabled, off}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        group->setSelect(c.index);
        EXPECT_EQ(group->select(), c.select);
        EXPECT_EQ(marks(), c.marks);
    }
    EXPECT_TRUE(emitted.empty());
}

TEST_F(RadioGroupTest, TapMovesTheMarkAndReportsOnce) {
    group->setItems({{"Москва", true}, {"Тверь", true}, {"Клин", true}});
    group->setSelect(0);
    tapRow(2);
    // The mark has left row 0, which the group unmarked, since a tapped row changes only itself.
    EXPECT_EQ(marks(), (std::vector<std::string>{off, off, on}));
    EXPECT_EQ(emitted, std::vector<int>{2});
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(group->select(), 2);

    // The marked row stays marked and reports again.
    tapRow(2);
    EXPECT_EQ(marks(), (std::vector<std::string>{off, off, on}));
    EXPECT_EQ(emitted, (std::vector<int>{2, 2}));
}

TEST_F(RadioGroupTest, DisabledRowIgnoresTapsAndLooksGrey) {
    const auto& grayscale = UIConfig::shared().colors.grayscale;
    group->setItems({{"Москва", true}, {"Тверь", false}});
    tapRow(1);
    // The disabled button swallows the tap before the row can toggle, so neither the mark nor the
    // stream changes.
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(marks(), (std::vector<std::string>{off, offDisabled}));
    EXPECT_EQ(row(1)->lblTitle()->textColor(), grayscale.gray_828282);
    EXPECT_EQ(row(0)->lblTitle()->textColor(), grayscale.black_231F20);
}

TEST_F(RadioGroupTest, EmptyItemsKeepTheSelectValue) {
    group->setItems({{"Москва", true}, {"Тверь", true}});
    group->setSelect(1);
    group->setItems({});
    EXPECT_TRUE(group->itemsStack()->subviews().empty());
    // The index outlives its row: rebuilding the rows does not touch the stored value, so 1
    // remains with no rows at all.
    EXPECT_EQ(group->select(), 1);
}

TEST_F(RadioGroupTest, LongTitleWrapsAndTheRowGrows) {
    group->setItems({{"Да", true},
                     {"Доставка до объекта с разгрузкой манипулятором и подъёмом материалов на этаж", true}});
    layout();
    const auto shortRow = row(0)->frame();
    const auto longRow = row(1)->frame();
    const auto label = row(1)->lblTitle()->frame();
    // "Да" takes one line, so its label gives the height of a line. The long title must take at
    // least two of them, with one point allowed for rounding.
    EXPECT_GT(label.height(), 2 * row(0)->lblTitle()->frame().height() - 1);
    // The 20 is the inset of 10 above and 10 below the title; the row has no height of its own and
    // grows with the text.
    EXPECT_DOUBLE_EQ(longRow.height(), label.height() + 20);
    // The 24 is the group's default spacing, in force until the call below replaces it with 8.
    EXPECT_DOUBLE_EQ(longRow.minY() - shortRow.maxY(), 24);
    group->setSpacingItems(8);
    layout();
    EXPECT_DOUBLE_EQ(row(1)->frame().minY() - row(0)->frame().maxY(), 8);
}

}  // namespace
