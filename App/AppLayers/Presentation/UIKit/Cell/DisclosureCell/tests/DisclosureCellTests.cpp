/*
 * Tests the row alone first, for its flash, selection and margins, then the model filling table
 * cells, and last the look of several rows in a screenshot. Touches are sent as control events or
 * driver taps, and `driver.advance` moves time on, so the fades and the delay between them can be
 * checked at chosen moments. The fixtures add their view to the window after the base `SetUp`.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

using std::chrono::milliseconds;
using Event = uikit::UIControl::Event;

namespace {

class DisclosureCellTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(row);
        // The bottom is left free, so the row's height follows from its title.
        row->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        row->setTitle("Регион");
        row->setSelect([this] { ++selects; });
        layout();
    }
    // Reads the value shown during an animation. The view's own alpha takes its final value as
    // soon as the animation starts, so it could not show timing.
    uikit::CGFloat flash() const { return row->highlightView()->presentation().alpha; }

    std::shared_ptr<DisclosureCellView> row = DisclosureCellView::create();
    int selects = 0;
};

TEST_F(DisclosureCellTest, TouchDownFlashesGreyUntilTheFingerLeaves) {
    EXPECT_EQ(flash(), 0);
    row->btnAction()->sendActions(Event::touchDown);
    // Exactly the length of the fade-in.
    driver.advance(milliseconds(100));
    EXPECT_EQ(flash(), 1);

    // The exit comes at 100 ms, so the fade-out runs from 200 to 300 ms: the first check falls at
    // its start and the second at its end.
    row->btnAction()->sendActions(Event::touchDragExit);
    driver.advance(milliseconds(100));
    EXPECT_EQ(flash(), 1) << "the grey stays 0.1 s after the drag exit";
    driver.advance(milliseconds(100));
    EXPECT_EQ(flash(), 0);
    // Only a touch up inside selects; dragging out does not.
    EXPECT_EQ(selects, 0);
}

TEST_F(DisclosureCellTest, TapSelectsOnce) {
    driver.tap(row);
    // Long enough for the 100 ms delay and the 100 ms fade after the release, with time to spare.
    driver.advance(milliseconds(300));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(flash(), 0);
}

TEST_F(DisclosureCellTest, LongTitleWrapsWithTheSameMargins) {
    // Taken before the title changes, so the test compares two heights and does not depend on font
    // metrics.
    const auto oneLine = row->frame().height();
    row->setTitle("Сухие строительные смеси, грунтовки, гидроизоляция и другие материалы для отделочных работ");
    layout();
    EXPECT_GT(row->frame().height(), oneLine);
    // The margins are checked from both ends, since a wrapped title must make the row grow and not
    // eat into its padding.
    EXPECT_EQ(row->stvContent()->frame().minY(), 18);
    EXPECT_EQ(row->frame().height() - row->stvContent()->frame().maxY(), 16);
    EXPECT_EQ(row->imgMore()->frame().size, (uikit::CGSize{10, 10}));
    EXPECT_EQ(row->imgMore()->image()->name(), "icn_arrow_right");
}

class DisclosureCellModelTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(table);
    }
    std::shared_ptr<DisclosureCellModel> model(const std::string& id, const std::string& title,
                                               const rx::PublishRelay<rx::Unit>& select) {
        return std::make_shared<DisclosureCellModel>(DisclosureCellModel::Model{.id = id, .title = title}, select);
    }
    // Subscribes a new counter to the relay and returns its index in `counters`: 0 for the first
    // call in a test, 1 for the second. The callback shares ownership of the number, and the
    // fixture's bag keeps the subscription going.
    int count(const rx::PublishRelay<rx::Unit>& relay) {
        auto counter = std::make_shared<int>(0);
        relay.asObservable().subscribe([counter](const rx::Unit&) { ++*counter; }).disposed(bag);
        counters.push_back(counter);
        return int(counters.size() - 1);
    }

    std::shared_ptr<uikit::UITableView> table = uikit::UITableView::create({0, 0, screenWidth, 400});
    std::vector<std::shared_ptr<int>> counters;
    rx::DisposeBag bag;
};

TEST_F(DisclosureCellModelTest, TapsReachOnlyTheModelThatFilledTheCellLast) {
    rx::PublishRelay<rx::Unit> first, second;
    const int firstTaps = count(first), secondTaps = count(second);
    auto cell = RxDataSource::dequeueTableCell(*table, {0, 0}, *model("1", "Москва", first));
    auto& typed = dynamic_cast<DisclosureCellModel::Cell&>(*cell);
    EXPECT_EQ(typed.cargoView()->lblTitle()->text(), "Москва");
    EXPECT_EQ(typed.containerInsets(), uikit::UIEdgeInsets{});
    typed.cargoView()->btnAction()->sendActions(Event::touchUpInside);
    EXPECT_EQ(*counters[std::size_t(firstTaps)], 1);

    // Fills the same cell object a second time, as happens when a table reuses a cell.
    static_cast<const BaseCellModel&>(*model("2", "Казань", second)).configure(*cell);
    typed.cargoView()->btnAction()->sendActions(Event::touchUpInside);

    EXPECT_EQ(typed.cargoView()->title(), "Казань");
    // Still 1 after the second tap: had the refill kept the old subscription, this would be 2.
    EXPECT_EQ(*counters[std::size_t(firstTaps)], 1);
    EXPECT_EQ(*counters[std::size_t(secondTaps)], 1);
}

TEST_F(DisclosureCellModelTest, RowsWithTheSameIdAreTheSameUnchangedRow) {
    const rx::PublishRelay<rx::Unit> select;
    // The titles differ but the id is the same, and the two must compare equal; below, the same
    // title with another id must not.
    const RxCellModel before{model("7", "Москва", select)}, after{model("7", "Москва и область", select)};
    EXPECT_EQ(before.identity(), after.identity());
    EXPECT_TRUE(before == after);
    EXPECT_FALSE(before == (RxCellModel{model("8", "Москва", select)}));
}

// The call is expected to end the process, which a death test runs in a child so that the other
// tests go on. The text is matched against the child's error output.
TEST(DisclosureCellModelDeathTest, IsATableRowOnly) {
    const DisclosureCellModel model({.id = "1", .title = "Москва"}, rx::PublishRelay<rx::Unit>());
    EXPECT_DEATH(model.collectionCellType(), "Try to using UITable layout into Collection View");
}

}  // namespace

namespace {

using DisclosureCellScreenshotTest = KitTestCase;

// A plain row, a row of two lines, and a row under the finger.
TEST_F(DisclosureCellScreenshotTest, Rows) {
    window->setFrame({0, 0, screenWidth, 240});
    const auto stack = uikit::UIStackView::create();
    stack->setAxis(uikit::UILayoutAxis::vertical);
    const std::vector<std::string> titles = {"Регион", "Сухие строительные смеси, грунтовки и гидроизоляция для внутренних работ",
                                             "Договор"};
    std::vector<std::shared_ptr<DisclosureCellView>> rows;
    for (const auto& title : titles) {
        rows.push_back(DisclosureCellView::create());
        rows.back()->setTitle(title);
        stack->addArrangedSubview(rows.back());
    }
    window->addSubview(stack);
    stack->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    // No event ends this touch, so the third row is still grey when the screenshot is taken.
    rows[2]->btnAction()->sendActions(Event::touchDown);
    // Lets the fade-in finish, so the picture does not catch a half-faded row.
    driver.advance(std::chrono::milliseconds(100));
    for (const auto& row : rows) {
        EXPECT_EQ(imageName(*row->imgMore()), "icn_arrow_right");
        EXPECT_TRUE(row->imgMore()->transform().isIdentity());
    }
    EXPECT_EQ(rows[2]->highlightView()->alpha(), 1) << "the row under the finger";
    EXPECT_EQ(rows[0]->highlightView()->alpha(), 0);
    EXPECT_SCREENSHOT(*window, "disclosure-rows", 2);
}

}  // namespace
