/*
 * Drives the list through its input relays and simulated taps, then reads the result back from the
 * rows: the mark's image name and the title's font. The fixture pins the list to the window and
 * collects every reported index, so a test can check both what is drawn and whether anything was
 * reported. Rows are looked up afresh at each check, because a change redraws all of them and a
 * row kept from before would be stale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionItemView.h"
#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using Model = SelectionView::Model;

// No record starts selected, so a selected row comes from the test's own action. Only the second
// has a subtitle, which lets the layout test compare a row with one to a row without.
const std::vector<Model> regions = {
    {.id = "77", .title = "Москва", .subTitle = std::nullopt, .isSelected = false},
    {.id = "50", .title = "Московская область", .subTitle = "Центральный офис продаж", .isSelected = false},
    {.id = "16", .title = "Республика Татарстан", .subTitle = std::nullopt, .isSelected = false},
};

class SelectionViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(list);
        // There is no bottom constraint, so the list's height comes from its rows.
        list->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        // Subscribed before any items are sent, so a report caused by loading the list would be
        // caught too.
        list->output().selectedIndex.asObservable().subscribe([this](int index) { reported.push_back(index); }).disposed(bag);
    }
    // A missing row throws from `at`, and an arranged view of another type gives null.
    std::shared_ptr<SelectionItemView> row(std::size_t index) const {
        return std::dynamic_pointer_cast<SelectionItemView>(list->stvContent()->arrangedSubviews().at(index));
    }
    std::size_t rowCount() const { return list->stvContent()->arrangedSubviews().size(); }
    // Per row: the mark and the title's face.
    std::vector<std::string> looks() const {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < rowCount(); ++i)
            result.push_back(row(i)->imgSelectionLogo()->image()->name() + " " + row(i)->title()->font().fontName());
        return result;
    }
    // The layout pass comes first because rows made since the last pass have no frames yet for the
    // tap to land on.
    void tapRow(std::size_t index) {
        layout();
        driver.tap(row(index));
    }

    std::shared_ptr<SelectionView> list = SelectionView::create();
    std::vector<int> reported;
    // Declared last and so destroyed first: the subscription ends before `reported`, which it
    // writes to, goes away.
    rx::DisposeBag bag;
};

// Same form as a `looks` entry, image name, space, font name, so one comparison covers both signs
// of selection.
const std::string selectedRow = "icn_radio_button_selected MyriadPro-Semibold";
const std::string unselectedRow = "icn_radio_button_unselect MyriadPro-Regular";

TEST_F(SelectionViewTest, TappedRowBecomesTheOnlySelectedOne) {
    list->input().items.accept(regions);
    tapRow(2);
    EXPECT_EQ(looks(), (std::vector<std::string>{unselectedRow, unselectedRow, selectedRow}));
    EXPECT_EQ(reported, std::vector<int>{2});

    tapRow(2);
    EXPECT_EQ(looks(), (std::vector<std::string>{unselectedRow, unselectedRow, selectedRow}));
    EXPECT_EQ(reported, (std::vector<int>{2, 2})) << "the selected row reports again";

    tapRow(0);
    EXPECT_EQ(looks(), (std::vector<std::string>{selectedRow, unselectedRow, unselectedRow}));
    // Selecting rewrites the records, so this checks that only the flag changed and the first
    // record is still "77".
    EXPECT_EQ(list->items().value()[0].id, "77") << "ids and texts stay";
}

TEST_F(SelectionViewTest, SelectIndexSelectsSilentlyWithinTheList) {
    struct Case {
        const char* name;
        std::vector<Model> items;
        int index;
        std::vector<std::string> expected;
    };
    // With three records the valid indexes are 0 to 2, so -1 and 3 are the nearest values outside.
    // In the empty list even 0 is outside.
    const std::vector<Case> cases = {
        {"inside", regions, 1, {unselectedRow, selectedRow, unselectedRow}},
        {"negative", regions, -1, {unselectedRow, unselectedRow, unselectedRow}},
        {"the list's length", regions, 3, {unselectedRow, unselectedRow, unselectedRow}},
        {"empty list", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list. Sending the items anew drops the selection left by the case
        // before.
        list->input().items.accept(c.items);
        list->input().selectIndex.accept(c.index);
        EXPECT_EQ(looks(), c.expected);
        // `reported` is not cleared between cases, so a report from an earlier case would fail
        // here as well.
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(SelectionViewTest, RowsShowTheRecordsAsSent) {
    auto sent = regions;
    // Two records are selected at once: the single choice is enforced by selecting, not on records
    // sent in.
    sent[0].isSelected = sent[2].isSelected = true;
    list->input().items.accept(sent);
    layout();
    EXPECT_EQ(looks(), (std::vector<std::string>{selectedRow, unselectedRow, selectedRow}));
    EXPECT_TRUE(row(0)->subTitle()->isHidden());
    EXPECT_FALSE(row(1)->subTitle()->isHidden());
    EXPECT_EQ(row(1)->subTitle()->text(), "Центральный офис продаж");
    EXPECT_EQ(row(1)->subTitle()->frame().minY() - row(1)->title()->frame().maxY(), 4);
    EXPECT_GT(row(1)->frame().height(), row(0)->frame().height());
    // The mark is 20 points square and centred vertically. Starting at screenWidth - 40, it ends
    // 20 points before the right edge; in a row 50 points high its top would be at 15.
    EXPECT_EQ(row(0)->imgSelectionLogo()->frame(), (uikit::CGRect{screenWidth - 40, (row(0)->frame().height() - 20) / 2, 20, 20}));
}

TEST_F(SelectionViewTest, LongTitleStaysOnOneLineBeforeTheMark) {
    list->input().items.accept({{.id = "1",
                                 .title = "Договор поставки строительных материалов № 2024/118-ОПТ от 12 марта",
                                 .subTitle = std::nullopt,
                                 .isSelected = true}});
    layout();
    const auto& title = row(0)->stvTitleContainer()->frame();
    // The title's container ends exactly 12 points before the mark, so a long title is cut there
    // and does not push the mark aside.
    EXPECT_EQ(row(0)->imgSelectionLogo()->frame().minX() - title.maxX(), 12);
    EXPECT_EQ(row(0)->title()->numberOfLines(), 1);
}

using SelectionViewScreenshotTest = KitTestCase;

TEST_F(SelectionViewScreenshotTest, RegionsWithOneSelected) {
    window->setFrame({0, 0, screenWidth, 260});
    const auto list = SelectionView::create();
    window->addSubview(list);
    list->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    list->input().items.accept(regions);
    // Must follow the items: sent to a still empty list, index 1 would be ignored.
    list->input().selectIndex.accept(1);
    std::vector<std::string> marks;
    for (const auto& row : list->stvContent()->arrangedSubviews())
        marks.push_back(imageName(*std::dynamic_pointer_cast<SelectionItemView>(row)->imgSelectionLogo()));
    // The marks are checked by name before the picture, so a wrong selection shows up as text and
    // not only as differing pixels.
    EXPECT_EQ(marks, (std::vector<std::string>{"icn_radio_button_unselect", "icn_radio_button_selected",
                                               "icn_radio_button_unselect"}));
    EXPECT_SCREENSHOT(*window, "selection-list", 2);
}

}  // namespace
