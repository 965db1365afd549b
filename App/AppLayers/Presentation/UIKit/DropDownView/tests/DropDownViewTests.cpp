/*
 * Drives a drop-down in a test window with taps and wheel spins, and checks what it shows against
 * what it reports. The fixture records the three output streams in vectors, so a test can compare
 * whole sequences and catch an extra report as well as a missing one. Every test starts from three
 * titles with index 1 chosen, and the tests then open, turn and close the wheel or replace its
 * input.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using Items = std::vector<std::string>;

class DropDownTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        dropDown = DropDownView::create();
        window->addSubview(dropDown);
        dropDown->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().offset(20); });
        // The recorders are attached before any input is sent, because the outputs are publish
        // relays and do not replay what was sent earlier.
        dropDown->output.index.asObservable().subscribe([this](int i) { indexes.push_back(i); }).disposed(bag);
        dropDown->output.item.asObservable().subscribe([this](const std::string& s) { items.push_back(s); }).disposed(bag);
        dropDown->output.endSelected.asObservable().subscribe([this](int i) { ended.push_back(i); }).disposed(bag);
        // What the list screens do: titles first, then their current sort.
        dropDown->input.items.accept({"По названию", "По цене", "По акциям"});
        dropDown->input.selectedIndex.accept(1);
        layout();
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with its next line.
    void open() {
        driver.tap(dropDown);
        ASSERT_TRUE(dropDown->isFirstResponder());
    }
    // Item 0 is Cancel, 1 the flexible space and 2 Done; at() throws if the toolbar has fewer.
    uikit::UIBarButtonItem& barItem(std::size_t index) { return *dropDown->toolBar()->items().at(index); }
    std::string title() const { return dropDown->lblTitle()->text().value_or(""); }
    // Expects the window itself as the veil's parent, so a veil added lower in the tree counts as
    // missing.
    bool veiled() const { return dropDown->backgroundDismissView()->superview() == window; }
    bool arrowTurned() const { return !dropDown->ivIcon()->transform().isIdentity(); }

    std::shared_ptr<DropDownView> dropDown;
    std::vector<int> indexes;
    std::vector<std::string> items;
    std::vector<int> ended;
    rx::DisposeBag bag;
};

TEST_F(DropDownTest, ShowsTheScreensChoice) {
    EXPECT_EQ(title(), "По цене");
    EXPECT_EQ(dropDown->pvPicker()->selectedRow(), 1);
    // Exactly one entry: neither the relay's initial index 0, which came before there was a list,
    // nor the arrival of the list reports a text.
    EXPECT_EQ(items, Items{"По цене"});
    EXPECT_FALSE(dropDown->isFirstResponder());
    EXPECT_EQ(barItem(0).title(), "Отмена");
    EXPECT_EQ(barItem(2).title(), "Готово");
    EXPECT_EQ(barItem(2).style(), uikit::UIBarButtonItem::Style::done);
}

// Opens and then closes with Done, to check that the veil goes away and the arrow turns back as
// well.
TEST_F(DropDownTest, OpeningShowsTheWheelTheVeilAndTurnsTheArrow) {
    open();
    EXPECT_EQ(dropDown->inputView(), dropDown->pvPicker());
    EXPECT_EQ(dropDown->inputAccessoryView(), dropDown->toolBar());
    EXPECT_TRUE(veiled());
    EXPECT_EQ(dropDown->ivIcon()->transform(), uikit::CGAffineTransform::rotation(std::numbers::pi));
    driver.tap(barItem(2));
    EXPECT_FALSE(dropDown->isFirstResponder());
    EXPECT_FALSE(veiled());
    EXPECT_FALSE(arrowTurned());
}

// The ways to close: Cancel (or Escape) restores the screen's choice and reports nothing; Done reports the wheel's row.
TEST_F(DropDownTest, ClosingAfterTurningTheWheel) {
    // One way to close, with what is expected after it: the confirmed indexes, the title, the
    // wheel's row and the texts reported since the opening.
    struct Case {
        const char* name;
        std::function<void()> close;
        std::vector<int> ended;
        std::string title;
        int wheel;
        Items items;
    };
    // The cancelling cases expect two texts: "По акциям" when the wheel stops on row 2, then "По
    // цене" when the screen's index 1 is sent again. The confirming cases expect only the first,
    // as Done leaves the pending choice alone. The veil is tapped at (200, 300), away from the
    // drop-down placed at (20, 20); the last case taps the drop-down itself, which the veil must
    // let through.
    const Case cases[] = {
        {"Cancel", [this] { driver.tap(barItem(0)); }, {}, "По цене", 1,
         {"По акциям", "По цене"}},
        {"tap on the veil", [this] { EXPECT_EQ(driver.tap(window, {200, 300}), dropDown->backgroundDismissView()); },
         {}, "По цене", 1, {"По акциям", "По цене"}},
        {"Escape", [this] { EXPECT_TRUE(uikit::performEscape(*window)); }, {}, "По цене", 1, {"По акциям", "По цене"}},
        {"Done", [this] { driver.tap(barItem(2)); }, {2}, "По акциям", 2, {"По акциям"}},
        {"second tap on the view", [this] { EXPECT_EQ(driver.tap(dropDown), dropDown->btnAction()); }, {2},
         "По акциям", 2, {"По акциям"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, since Done leaves the wheel and the title on row 2. It must
        // come before the vectors are cleared, because sending the index reports a text too.
        dropDown->input.selectedIndex.accept(1);
        indexes.clear();
        items.clear();
        ended.clear();
        open();
        driver.spin(*dropDown->pvPicker(), 2);
        EXPECT_EQ(title(), "По акциям");
        c.close();
        EXPECT_FALSE(dropDown->isFirstResponder());
        EXPECT_FALSE(veiled());
        // The wheel's own stop is the only index reported; moving it back on Cancel adds none.
        EXPECT_EQ(indexes, std::vector<int>{2});
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(dropDown->pvPicker()->selectedRow(), c.wheel);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(dropDown->input.selectedIndex.value(), 1) << "only the screen changes its choice";
    }
}

// The wheel is not turned, so the 1 is the pending choice that came from the screen's index.
TEST_F(DropDownTest, DoneAtOnceReportsTheScreensChoice) {
    open();
    driver.tap(barItem(2));
    EXPECT_EQ(ended, std::vector<int>{1});
}

// A new list clears the pending choice; Done then keeps the screen's choice rather than jumping to the first.
TEST_F(DropDownTest, DoneRightAfterANewListKeepsTheScreensChoice) {
    dropDown->input.items.accept({"Новые", "Старые"});
    EXPECT_EQ(dropDown->pendingIndex(), std::nullopt);
    EXPECT_EQ(title(), "По цене") << "the title waits for an index";
    open();
    driver.tap(barItem(2));
    // With nothing pending, the 1 comes from the fallback to `input.selectedIndex`.
    EXPECT_EQ(ended, std::vector<int>{1});
}

// Index 7 with three titles: the text is empty and the wheel stays on row 1, yet 7 is still the
// pending choice and Done reports it as it came.
TEST_F(DropDownTest, IndexOutsideTheItemsShowsNoTitle) {
    dropDown->input.selectedIndex.accept(7);
    EXPECT_EQ(title(), "");
    EXPECT_EQ(items.back(), "");
    EXPECT_EQ(dropDown->pvPicker()->selectedRow(), 1) << "the wheel stays on a row that exists";
    open();
    driver.tap(barItem(2));
    EXPECT_EQ(ended, std::vector<int>{7});
}

}  // namespace
