/*
 * Checks the tab strip alone and then paired with the content view, using simulated taps, layout
 * passes and a clock the test moves on. A test calls `follow` at the point from which it wants
 * reports; the relay replays its value on subscription, so `emitted` starts with the index held at
 * that moment. Selection is read from the tabs' colours and not just from their flags. The content
 * fixture builds on the strip's and records what is passed on in a list of its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/TextMeasurement.h"

namespace {

using namespace std::chrono_literals;
using uikit::ConstraintMaker;

// The strip is inset by 20 points on either side, which leaves the 350 points of width that the
// height test reckons with.
class TabSegmentTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(tabs);
        tabs->makeConstraints([](ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
    }
    // To be called once per test, as a second subscription would record every index twice.
    void follow() {
        tabs->selectedIndexRelay().asObservable().subscribe([this](int index) { emitted.push_back(index); }).disposed(bag);
    }
    std::shared_ptr<TabSegmentItemView> tab(std::size_t index) const {
        return std::dynamic_pointer_cast<TabSegmentItemView>(tabs->stvContent()->arrangedSubviews().at(index));
    }
    // Which tabs are drawn selected, as "+" and "-".
    std::string drawn() const {
        // The background, the title colour and the flag must agree for each tab, so one drawn only
        // half selected fails here. Three tabs with the last selected give "--+".
        const auto& colors = UIConfig::shared().colors;
        std::string result;
        for (std::size_t i = 0; i < tabs->stvContent()->arrangedSubviews().size(); ++i) {
            const bool white = tab(i)->btnTab()->backgroundColor() == colors.grayscale.white;
            const bool dark = tab(i)->btnTab()->titleColor(uikit::UIButton::State::normal) == colors.grayscale.black_231F20;
            EXPECT_EQ(white, dark);
            EXPECT_EQ(white, tab(i)->isSelected());
            result += white ? "+" : "-";
        }
        return result;
    }
    void tapTab(std::size_t index) {
        // `configure` makes new tabs, which have no frames to tap until a layout pass.
        layout();
        driver.tap(tab(index));
    }

    std::shared_ptr<TabSegmentView> tabs = TabSegmentView::create();
    std::vector<int> emitted;
    // Destroyed before the members above it, so the subscription ends while `emitted` still
    // exists.
    rx::DisposeBag bag;
};

TEST_F(TabSegmentTest, ANewTabViewReportsZero) {
    follow();
    EXPECT_EQ(emitted, std::vector<int>{0});
}

TEST_F(TabSegmentTest, ConfigureDrawsTheSelectedIndexWithoutReporting) {
    follow();
    tabs->setSelectedIndex(1);
    tabs->configure({"Список", "Карта"});
    EXPECT_EQ(drawn(), "-+");
    // Just the replayed 0, although the selected index is 1: the relay keeps its old value until
    // `updateSelection`.
    EXPECT_EQ(emitted, std::vector<int>{0});
    EXPECT_EQ(tab(0)->btnTab()->title(uikit::UIButton::State::normal), "Список");

    tabs->configure({});
    EXPECT_TRUE(tabs->stvContent()->subviews().empty());
}

TEST_F(TabSegmentTest, TapsSelectAndReportEveryTime) {
    tabs->configure({"Самовывоз", "Доставка", "Курьер"});
    follow();
    tapTab(2);
    EXPECT_EQ(drawn(), "--+");
    tapTab(0);
    tapTab(0);
    EXPECT_EQ(drawn(), "+--");
    // The first 0 is the replay on subscribing; 2, 0, 0 are the three taps, the repeated one
    // included.
    EXPECT_EQ(emitted, (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(TabSegmentTest, UpdateSelectionOutsideTheTabsDeselectsAllAndStillReports) {
    tabs->configure({"Детали", "Заказы"});
    follow();
    // The setter takes any index unchecked; with two tabs, 4 matches none of them.
    tabs->setSelectedIndex(4);
    tabs->updateSelection();
    EXPECT_EQ(drawn(), "--");
    EXPECT_EQ(emitted, (std::vector<int>{0, 4}));
}

TEST_F(TabSegmentTest, HeightShrinksTheStripAndTabsKeepTheirInsets) {
    tabs->configure({"Детали", "Заказы"});
    layout();
    EXPECT_DOUBLE_EQ(tabs->frame().height(), 48);
    tabs->setHeight(40);
    layout();
    EXPECT_DOUBLE_EQ(tabs->frame().height(), 40);
    const auto first = tab(0)->frame();
    const auto second = tab(1)->frame();
    const auto strip = tabs->stvContent()->convert(tabs->stvContent()->bounds(), tabs.get());
    // Converted to the strip's own coordinates: 4 points off each side leave 350 - 8 wide, and 3
    // off top and bottom leave 40 - 6 = 34 high.
    EXPECT_EQ(uikit::toString(strip), uikit::toString(uikit::CGRect{4, 3, 350 - 8, 34}));
    EXPECT_DOUBLE_EQ(first.height(), 34);
    // Equal tabs 11 points apart, to the screen's pixels.
    EXPECT_NEAR(first.width(), (350 - 8 - 11) / 2.0, 0.5);
    // The gap is held to a far tighter tolerance than the widths, which may differ by up to half a
    // point when rounded to pixels.
    EXPECT_NEAR(second.minX() - first.maxX(), 11, 0.01);
    EXPECT_NEAR(second.width(), first.width(), 0.5);
}

// A title too long for its tab takes a second line, and only then a smaller size: whole words, clear of the
// chip's sides, nothing cut. The tabs of the pickup offices (a 40-point strip) and of the filter-name pop-up.
TEST_F(TabSegmentTest, LongTitlesWrapThenShrinkInsideTheChip) {
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        uikit::CGFloat height;
        uikit::CGFloat smallest, largest;  // the first title's size
        int lines;
    };
    // Where the title has to shrink, the size is given as a range, since the exact step depends on
    // the font's metrics. 16 to 16 means it must not shrink at all.
    const Case cases[] = {
        {"short titles keep their size", {"шт", "м²", "упак"}, 48, 16, 16, 1},
        {"a long title in a low strip", {"Пункты самовывоза в вашем регионе", "Карта"}, 40, 12, 15, 2},
        {"a title a little too long", {"Обновить текущий набор", "Сохранить как новый"}, 48, 16, 16, 2},
    };
    const auto measurer = uikit::textMeasurer();
    ASSERT_TRUE(measurer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The strip is reused, but `configure` makes new tabs, so a size shrunk in one case does
        // not carry over to the next.
        tabs->configure(c.titles);
        tabs->setHeight(c.height);
        layout();
        const auto& button = tab(0)->btnTab();
        const auto label = button->titleLabel();
        EXPECT_GE(label->font().pointSize(), c.smallest);
        EXPECT_LE(label->font().pointSize(), c.largest);
        const auto lineHeight = measurer->lineHeight(label->font());
        // The line count is the label's height divided by the line height. Rounding absorbs pixel
        // alignment: 38.5 points over lines of 19 still count as 2.
        EXPECT_EQ(int(std::lround(label->frame().height() / lineHeight)), c.lines);
        EXPECT_GE(label->frame().minX(), TabSegmentItemView::titleInset);
        EXPECT_LE(label->frame().maxX(), button->bounds().width() - TabSegmentItemView::titleInset);
        EXPECT_GE(label->frame().minY(), 0);
        EXPECT_LE(label->frame().maxY(), button->bounds().height());
        // Drawn at its width, the whole title fits the label's height: no line cut.
        const auto whole = measurer->measure(uikit::NSAttributedString(c.titles[0], {.font = label->font()}),
                                             {.maxWidth = label->frame().width()});
        EXPECT_LE(whole.height, label->frame().height());
    }
}

class SegmentContentTest : public TabSegmentTest {
protected:
    void SetUp() override {
        TabSegmentTest::SetUp();
        tabs->configure({"Список", "Карта"});
        content = SegmentContentView::create(tabs);
        // `create` has already bound the output, and the 0 replayed then went out before this
        // subscription, so `passed` starts empty.
        content->output.selected.asObservable().subscribe([this](int index) { passed.push_back(index); }).disposed(bag);
        // The panes are handed over but not installed; each test calls `setupContent` itself, so
        // the state before it can be checked too.
        content->setSegmentsContent({list, map});
        window->addSubview(content);
        content->makeConstraints([this](ConstraintMaker& make) {
            make.top().equalTo(tabs->bottomAnchor());
            make.left().right().bottom().equalToSuperview();
        });
    }

    std::shared_ptr<uikit::UIView> list = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> map = uikit::UIView::create();
    std::shared_ptr<SegmentContentView> content;
    std::vector<int> passed;
};

TEST_F(SegmentContentTest, ShowsOnePaneAndFadesTheChosenOneIn) {
    EXPECT_TRUE(content->subviews().empty()) << "no pane before setupContent";
    content->setupContent();
    // The first pane fades in as well, so its values are read only after the full 0.3 seconds.
    driver.advance(300ms);
    EXPECT_DOUBLE_EQ(list->alpha(), 1);
    EXPECT_TRUE(list->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(map->alpha(), 0);
    EXPECT_FALSE(map->isUserInteractionEnabled());

    content->input.select.accept(1);
    // `presentation` is what shows at this moment of an animation, whereas `alpha` already holds
    // the end value.
    EXPECT_DOUBLE_EQ(list->presentation().alpha, 0) << "the old pane goes at once";
    EXPECT_FALSE(list->isUserInteractionEnabled());
    // Half of the fade. The checks ask only for a value between 0 and 1, so they do not depend on
    // the animation's curve.
    driver.advance(150ms);
    EXPECT_GT(map->presentation().alpha, 0);
    EXPECT_LT(map->presentation().alpha, 1);
    driver.advance(150ms);
    EXPECT_DOUBLE_EQ(map->presentation().alpha, 1);
    EXPECT_TRUE(map->isUserInteractionEnabled());

    // Index 5 has no pane. Were it let through, every pane would be hidden and none shown.
    content->input.select.accept(5);
    driver.advance(300ms);
    EXPECT_DOUBLE_EQ(map->alpha(), 1);
    EXPECT_DOUBLE_EQ(list->alpha(), 0);
}

TEST_F(SegmentContentTest, PassesOnTheTabSelection) {
    content->setupContent();
    tapTab(1);
    // Only the tap's index arrives: the 0 that `setupContent` sends goes to `input.select`, which
    // is not linked to the output.
    EXPECT_EQ(passed, std::vector<int>{1});
}

}  // namespace
