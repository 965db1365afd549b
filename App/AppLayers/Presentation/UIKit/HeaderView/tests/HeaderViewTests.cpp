/*
 * Checks how the header's rows follow their content, how the back button takes its title and pops,
 * and how the header slides with a list. Tests of the rows drive the views directly and lay them
 * out before reading frames. The scroll tests share a fixture that pins a header over a long list
 * and records the header's height `h` and the list's resting offset `top`, from which the expected
 * numbers are derived. Scrolling is counted as movement, so the header's place depends on the path
 * taken, not just on where the list ends up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderViewTitleWithButtons.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/TextMeasurement.h"

namespace {

using namespace std::chrono_literals;
using uikit::CGFloat;
using uikit::CGPoint;
using uikit::ConstraintMaker;
using uikit::UIView;
using uikit::UIViewController;

std::shared_ptr<UIViewController> controller(std::optional<std::string> title) {
    auto result = UIViewController::create();
    result->setTitle(std::move(title));
    return result;
}

// Bare pointers let a test compare identity and order in one vector equality; they stay valid only
// while the views themselves are held elsewhere.
std::vector<UIView*> arranged(const uikit::UIStackView& stack) {
    std::vector<UIView*> views;
    for (const auto& view : stack.arrangedSubviews()) views.push_back(view.get());
    return views;
}

using HeaderViewTest = KitTestCase;

// Each case puts "Гравий" on top and expects the button to take the title directly beneath it, so
// "Каталог" followed by "Щебень" gives "Щебень".
TEST_F(HeaderViewTest, BackButtonShowsTheTitleOfTheScreenBelow) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> below;  // titles of the controllers under the shown one
        bool inNavigation;
        // Title and label are expected separately: a blank title is kept by the button as it is,
        // while its label is hidden.
        std::optional<std::string> title;
        bool labelHidden;
    };
    const Case cases[] = {
        {"first in its stack", {}, true, std::nullopt, true},
        {"second", {"Каталог"}, true, "Каталог", false},
        {"third", {"Каталог", "Щебень"}, true, "Щебень", false},
        {"previous title blank", {"   \n"}, true, "   \n", true},
        {"previous title none", {std::nullopt}, true, std::nullopt, true},
        {"no navigation container", {"Каталог"}, false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = controller("Гравий");
        std::vector<std::shared_ptr<UIViewController>> stack;
        for (const auto& title : c.below) stack.push_back(controller(title));
        stack.push_back(shown);
        auto navigation = uikit::UINavigationController::create();
        // Left out for the last case, where `below` is filled but `shown` has no navigation
        // controller to ask for the screen beneath it.
        if (c.inNavigation) navigation->setViewControllers(stack, false);
        window->setRootViewController(navigation);

        const auto header = HeaderView::create();
        header->setupBackButton(shown);
        EXPECT_EQ(header->btnBack()->title(), c.title);
        EXPECT_EQ(header->btnBack()->lblTitle()->isHidden(), c.labelHidden);
        if (c.inNavigation) {
            EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
        }
    }
}

TEST_F(HeaderViewTest, BackButtonPopsItsScreen) {
    const auto first = controller("Каталог");
    const auto second = controller("Щебень");
    auto navigation = uikit::UINavigationController::withRoot(first);
    navigation->pushViewController(second, false);
    // Screens draw their own header in place of the bar.
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    const auto header = HeaderView::create();
    second->view()->addSubview(header);
    header->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    header->setupBackButton(second);
    layout();

    driver.tap(header->btnBack()->btnAction());
    driver.advance(1s);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(HeaderViewTest, RowsFollowTheirContent) {
    const auto header = HeaderView::create();
    window->addSubview(header);
    header->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });

    // A text, then a view: only the view stays in the title row; none hides the row.
    header->setTitle(HeaderViewTitle{std::string("Заявки")});
    EXPECT_FALSE(header->bottomContainer()->isHidden());
    EXPECT_EQ(header->lblTitle()->text(), "Заявки");
    const auto titleView = UIView::create();
    header->setTitle(HeaderViewTitle{titleView});
    // Exactly one subview shows that the label of the earlier text title was taken out, not just
    // covered.
    ASSERT_EQ(header->bottomContainer()->subviews().size(), 1u);
    EXPECT_EQ(header->bottomContainer()->subviews().front(), titleView);
    header->setTitle(std::nullopt);
    EXPECT_TRUE(header->bottomContainer()->isHidden());
    EXPECT_TRUE(header->bottomContainer()->subviews().empty());

    const auto top = UIView::create();
    header->setTopContent(top);
    EXPECT_FALSE(header->topContainer()->isHidden());
    EXPECT_EQ(top->superview(), header->topContainer());
    header->setTopContent(nullptr);
    EXPECT_TRUE(header->topContainer()->isHidden());

    // Buttons in array order; the same buttons again take the new order; none empties the side.
    const std::shared_ptr<HeaderButton> a = HeaderButtonWithIcon::create();
    const std::shared_ptr<HeaderButton> b = HeaderButtonWithTitle::create();
    header->setRightButtons(std::vector{a, b});
    EXPECT_EQ(arranged(*header->rightContainer()), (std::vector<UIView*>{a.get(), b.get()}));
    header->setRightButtons(std::vector{b, a});
    EXPECT_EQ(arranged(*header->rightContainer()), (std::vector<UIView*>{b.get(), a.get()}));
    header->setRightButtons(std::nullopt);
    EXPECT_TRUE(header->rightContainer()->subviews().empty());

    // Without the central row the back button and the right buttons go together; the other rows stay.
    header->setTitle(HeaderViewTitle{std::string("Заявки")});
    header->setTopContent(top);
    header->setRightButtons(std::vector{a});
    layout();
    const CGFloat withCentral = header->frame().height();
    header->setDisplayCentralContent(false);
    layout();
    EXPECT_TRUE(header->centralContainer()->isHidden());
    EXPECT_EQ(header->btnBack()->superview(), header->centralContainer());
    EXPECT_EQ(a->superview(), header->rightContainer());
    EXPECT_FALSE(header->topContainer()->isHidden());
    EXPECT_FALSE(header->bottomContainer()->isHidden());
    // The loss is exactly 52 points, so the hidden row leaves neither its height nor a gap in the
    // stack.
    EXPECT_DOUBLE_EQ(header->frame().height(), withCentral - HeaderView::centralHeight);
}

// A header pinned to the top of a screen with a 47-point status bar, following a long list laid out from the
// safe-area top behind it.
class HeaderScrollTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->setSafeAreaInsets({47, 0, 34, 0});
        list->setContentSize({screenWidth, 5000});
        // The list goes in first so that the header, added after it, is drawn over it.
        window->addSubview(list);
        window->addSubview(header);
        list->makeConstraints([this](ConstraintMaker& make) {
            make.top().equalTo(window->safeAreaLayoutGuide());
            make.left().right().bottom().equalToSuperview();
        });
        header->makeConstraints([this](ConstraintMaker& make) {
            // The header slides by changing this constraint, so it is captured here and must exist
            // before observeScroll() receives it.
            headerTop = make.top().equalToSuperview().constraint();
            make.left().right().equalToSuperview();
        });
        header->setTitle(HeaderViewTitle{std::string("Заявки")});
        header->observeScroll(list, headerTop);
        layout();
        h = header->frame().height();
        // The list already starts 47 points down, so it is inset by the rest of the header only. A
        // header 150 high gives an inset of 103 and a resting offset of -103.
        top = -(h - 47);
    }
    void scrollTo(CGFloat y) {
        driver.scroll(list, CGPoint{0, y});
        layout();
    }
    // The rows fade through their stack's alpha, while the header view itself keeps its
    // background.
    CGFloat contentAlpha() const { return header->verticalStack()->alpha(); }

    std::shared_ptr<HeaderView> header = HeaderView::create();
    std::shared_ptr<uikit::UIScrollView> list = uikit::UIScrollView::create();
    uikit::Constraint headerTop;
    CGFloat h = 0;
    CGFloat top = 0;  // the list's offset at its top
};

TEST_F(HeaderScrollTest, ListStartsBelowTheHeader) {
    EXPECT_GT(h, 47 + HeaderView::centralHeight);
    EXPECT_DOUBLE_EQ(list->contentInset().top, h - 47);
    // The offset must follow the new inset; left at 0, the list's first rows would lie behind the
    // header.
    EXPECT_DOUBLE_EQ(list->contentOffset().y, top);
    EXPECT_DOUBLE_EQ(header->headerOffset(), 0);
    EXPECT_DOUBLE_EQ(header->frame().minY(), 0);
}

TEST_F(HeaderScrollTest, HeaderSlidesWithTheListAndFadesItsContent) {
    // Twice the height is more than enough to hide the header, so its offset stops at -h instead
    // of following to -2h.
    scrollTo(top + 2 * h);
    EXPECT_DOUBLE_EQ(header->headerOffset(), -h);
    EXPECT_DOUBLE_EQ(header->frame().minY(), -h);
    EXPECT_DOUBLE_EQ(contentAlpha(), 0);
    EXPECT_TRUE(header->backgroundColor().has_value());

    // Back by a little more than a third: the content shows again.
    scrollTo(top + 2 * h - (h / 3 + 6));
    EXPECT_DOUBLE_EQ(header->headerOffset(), -h + h / 3 + 6);
    // With h = 150 the move back is 56, which leaves 94 hidden. The fade runs from 1 at 50 hidden
    // to 0 at 100, so the alpha is 1 - 44 / 50 = 0.12.
    EXPECT_GT(contentAlpha(), 0);
    EXPECT_LT(contentAlpha(), 1);

    // Back by the header's height, far from the list's top: shown completely.
    scrollTo(top + h - (h / 3 + 6));
    // Altogether the list went back by h + h / 3 + 6, more than the header's height, and the
    // offset stops at 0.
    EXPECT_DOUBLE_EQ(header->headerOffset(), 0);
    EXPECT_DOUBLE_EQ(contentAlpha(), 1);
}

TEST_F(HeaderScrollTest, PullBeyondTheTopLeavesTheHeaderWhereItIs) {
    list->setContentOffset({0, top + 30});
    ASSERT_DOUBLE_EQ(header->headerOffset(), -30);
    // A finger holds the list past its top.
    list->beginDragging();
    // From 30 points inside the list to 80 beyond its top is 110 points back, which as ordinary
    // scrolling would bring the header to 0.
    list->dragTo({0, top - 80});
    // Checked before the finger lets go, so the list's return to its top can't affect the result.
    EXPECT_DOUBLE_EQ(header->headerOffset(), -30);
    list->endDragging();
}

// A header that grows after the list was scrolled keeps the customer's place in the list.
TEST_F(HeaderScrollTest, LaterLayoutAdjustsTheInsetWithoutScrollingToTheTop) {
    scrollTo(top + 400);
    const auto banner = UIView::create();
    // The banner has no content to size it, so its height of 60 comes from this constraint and
    // makes the header grow by that much.
    banner->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
    header->setTopContent(banner);
    layout();

    // The inset grows by 60 while the offset stays, so the rows on screen don't jump.
    EXPECT_DOUBLE_EQ(list->contentOffset().y, top + 400);
    EXPECT_DOUBLE_EQ(list->contentInset().top, h + 60 - 47);
    EXPECT_DOUBLE_EQ(header->startInset(), h + 60 - 47);
}

// Moving further into the list hides the header completely, also when it grows while hidden: no band of it may
// stay over the list until the next scroll.
TEST_F(HeaderScrollTest, AHiddenHeaderThatGrowsStaysHidden) {
    scrollTo(top + 2 * h);
    ASSERT_DOUBLE_EQ(header->headerOffset(), -h);
    const auto banner = UIView::create();
    banner->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
    header->setTopContent(banner);
    layout();

    EXPECT_DOUBLE_EQ(header->frame().height(), h + 60);
    // Keeping the old -h would leave the lowest 60 points of the grown header over the list.
    EXPECT_DOUBLE_EQ(header->headerOffset(), -(h + 60));
    EXPECT_LE(header->frame().maxY(), 0) << "nothing of the header over the list";
    EXPECT_DOUBLE_EQ(contentAlpha(), 0);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, top + 2 * h);

    // Coming back still brings it in by the same amount.
    scrollTo(top + 2 * h - (h + 60));
    // A height of 150 has grown to 210, so 210 points back take the offset from -210 to 0.
    EXPECT_DOUBLE_EQ(header->headerOffset(), 0);
    EXPECT_DOUBLE_EQ(contentAlpha(), 1);
}

// A header shown in part keeps its place when it grows, and fades by its new height.
TEST_F(HeaderScrollTest, APartlyHiddenHeaderThatGrowsKeepsItsPlace) {
    scrollTo(top + 400);
    // Going 400 into the list hides the header, then half its height back leaves it at -h / 2,
    // which is -75 for a height of 150.
    scrollTo(top + 400 - h / 2);
    ASSERT_DOUBLE_EQ(header->headerOffset(), -h / 2);
    const auto banner = UIView::create();
    banner->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
    header->setTopContent(banner);
    layout();

    EXPECT_DOUBLE_EQ(header->headerOffset(), -h / 2);
    EXPECT_NEAR(header->frame().minY(), -h / 2, 1.0 / 3) << "to the screen's pixels";
    // A third of the grown header hidden takes the content's fade from 1, two thirds to 0.
    const CGFloat grown = header->bounds().height();
    EXPECT_NEAR(grown, h + 60, 1.0 / 3);
    // With h = 150, the 75 hidden points gave an alpha of 0.5 before. At the grown height of 210
    // the fade starts at 70, giving 1 - 5 / 70, about 0.93.
    EXPECT_DOUBLE_EQ(contentAlpha(), 1 - (-h / 2 + grown / 3) / (-grown / 3));
}

TEST_F(HeaderScrollTest, LaterLayoutKeepsAListAtItsTopAtItsTop) {
    const auto banner = UIView::create();
    banner->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
    header->setTopContent(banner);
    layout();

    // A list resting at its top moves with the inset, from -103 to -163 for h = 150, so its first
    // row stays just below the grown header. A list scrolled further in keeps its offset instead.
    EXPECT_DOUBLE_EQ(list->contentOffset().y, top - 60);
    EXPECT_DOUBLE_EQ(header->headerOffset(), 0);
}

TEST_F(HeaderScrollTest, ObservingAgainUsesTheNewListAndKeepsTheOffset) {
    scrollTo(top + 30);
    ASSERT_DOUBLE_EQ(header->headerOffset(), -30);
    auto other = uikit::UIScrollView::create();
    other->setContentSize({screenWidth, 5000});
    window->insertSubview(other, 0);
    other->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(window->safeAreaLayoutGuide());
        make.left().right().bottom().equalToSuperview();
    });
    // The same top constraint goes on being moved; only the list changes, and the header's offset
    // of -30 carries over.
    header->observeScroll(other, headerTop);
    layout();
    EXPECT_DOUBLE_EQ(other->contentInset().top, h - 47);
    EXPECT_DOUBLE_EQ(header->headerOffset(), -30);

    list->setContentOffset({0, top + 300});
    EXPECT_DOUBLE_EQ(header->headerOffset(), -30) << "the old list is no longer followed";
    // The new list starts from its own top, so this counts as 10 points and adds to the 30 already
    // hidden; its offset isn't compared with the old list's.
    other->setContentOffset({0, top + 10});
    EXPECT_DOUBLE_EQ(header->headerOffset(), -30 - 10);
}

TEST_F(HeaderViewTest, HeaderButtonsCallTheirAction) {
    const auto titled = HeaderButtonWithTitle::create();
    titled->setTitle("Готово");
    const std::shared_ptr<HeaderButton> buttons[] = {HeaderButtonBack::create(), HeaderButtonCancel::create(), titled,
                                                     HeaderButtonWithIcon::create()};
    for (const auto& button : buttons) {
        const HeaderButton& shown = *button;
        // Through a reference, typeid names the actual button class, so a failure tells which kind
        // it came from.
        SCOPED_TRACE(typeid(shown).name());
        int taps = 0;
        // `taps` ends with this pass while the button lives on in the array with the action still
        // set, so the button must not be tapped after that.
        button->setAction([&taps] { ++taps; });
        window->addSubview(button);
        button->makeConstraints([](ConstraintMaker& make) {
            make.left().equalToSuperview();
            make.top().equalToSuperview().offset(100);
            make.height().equalTo(HeaderView::centralHeight);
        });
        layout();
        driver.tap(button->btnAction());
        EXPECT_EQ(taps, 1);
        button->removeFromSuperview();
    }
}

TEST_F(HeaderViewTest, TextButtonsShowTheirTitles) {
    const auto cancel = HeaderButtonCancel::create();
    EXPECT_EQ(cancel->btnAction()->title(uikit::UIButton::State::normal), "Отмена");
    const auto titled = HeaderButtonWithTitle::create();
    titled->setTitle("Готово");
    EXPECT_EQ(titled->btnAction()->title(uikit::UIButton::State::normal), "Готово");
    titled->setTitle(std::nullopt);
    EXPECT_EQ(titled->btnAction()->title(uikit::UIButton::State::normal), std::nullopt);
}

// A long title wraps before the buttons instead of running under them and off screen: the row as the requests
// list shows it, in a stack in the header's title row, with an icon button.
TEST_F(HeaderViewTest, ALongTitleEndsBeforeTheButtons) {
    const auto header = HeaderView::create();
    const auto stack = uikit::UIStackView::create();
    stack->setAxis(uikit::UILayoutAxis::vertical);
    const auto row = HeaderViewTitleWithButtons::create();
    stack->addArrangedSubview(row);
    const auto icon = HeaderButtonWithIcon::create();
    icon->setIcon(R::image::icn_card_history().image());
    row->setButtons(std::vector<std::shared_ptr<HeaderButton>>{icon});
    header->setTitle(HeaderViewTitle{std::static_pointer_cast<UIView>(stack)});
    header->setDisplayCentralContent(false);
    window->addSubview(header);
    header->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    row->setTitle("Заявки");
    layout();
    const CGFloat oneLine = row->lblTitle()->frame().height();

    row->setTitle("Заявка № 2024-118 на поставку щебня и песка");
    layout();
    const auto title = row->lblTitle()->convert(row->lblTitle()->bounds(), window.get());
    const auto buttons = row->rightContainer()->convert(row->rightContainer()->bounds(), window.get());
    EXPECT_DOUBLE_EQ(title.minX(), 20);
    EXPECT_LE(title.maxX(), buttons.minX() - HeaderViewTitleWithButtons::titleSpacing);
    EXPECT_DOUBLE_EQ(buttons.maxX(), screenWidth - 20);
    EXPECT_DOUBLE_EQ(buttons.width(), 52);
    // Wrapped at all the room it has, not at its longest word.
    const CGFloat room = buttons.minX() - HeaderViewTitleWithButtons::titleSpacing - 20;
    const auto& label = *row->lblTitle();
    const auto wrapped = uikit::textMeasurer()->measure(uikit::NSAttributedString(*label.text(), {.font = label.font()}),
                                                        {.maxWidth = room});
    // On a screen 375 wide the buttons start at 303, so the room is 303 - 10 - 20 = 273. A label
    // wrapped narrower could need more lines and be taller than the text measured at that width.
    EXPECT_DOUBLE_EQ(title.height(), wrapped.height);
    EXPECT_GT(title.height(), oneLine) << "the title wraps";
    // The title keeps 20 points above and below it, so the row grows with each line.
    EXPECT_DOUBLE_EQ(row->frame().height(), title.height() + 40);
}

// The row is never laid out here: the label and the stack take the new values as soon as they are
// set.
TEST_F(HeaderViewTest, TitleWithButtonsRow) {
    const auto row = HeaderViewTitleWithButtons::create();
    row->setTitle("Фильтры");
    const std::shared_ptr<HeaderButton> cancel = HeaderButtonCancel::create();
    row->setButtons(std::vector{cancel});
    EXPECT_EQ(row->lblTitle()->text(), "Фильтры");
    EXPECT_EQ(arranged(*row->rightContainer()), std::vector<UIView*>{cancel.get()});
    row->setButtons(std::nullopt);
    EXPECT_TRUE(row->rightContainer()->subviews().empty());
}

}  // namespace
