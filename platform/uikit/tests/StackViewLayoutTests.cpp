/*
 * Checks the frames a UIStackView gives its arranged views, first over a table of fixed set-ups,
 * then as one stack changes or sits inside another. Views with a known intrinsic size go into a
 * stack that is pinned by constraints in a 400 by 300 root, and a layout pass on the root resolves
 * everything. Frames are compared as strings, each in the coordinates of its view's own superview.
 * After each change the root has to be laid out again before frames are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/testing/LayoutTestViews.h"

using namespace uikit;
using uikit::testing::frameOf;
using uikit::testing::rect;
using uikit::testing::SizedView;

namespace {

using Distribution = UIStackView::Distribution;
using Alignment = UIStackView::Alignment;
constexpr auto horizontal = UILayoutAxis::horizontal;
constexpr auto vertical = UILayoutAxis::vertical;

// One set-up and its expected result. `frames` holds an entry for each of `sizes`, in the same
// order, plus a last one for the stack; an empty string means that view's frame is not checked.
struct StackCase {
    const char* name;
    UILayoutAxis axis;
    Distribution distribution;
    // Places the views across the axis. In a 50-point-high stack a 20-point view sits at 0 for
    // top, (50 - 20) / 2 = 15 for centre and 50 - 20 = 30 for bottom; fill stretches it to 50. In
    // the vertical stacks the widest view sets the width, so a 60-point view centred in 100 starts
    // at 20.
    Alignment alignment;
    // In the equal spacing and equal centering cases the gaps come out wider than this value,
    // because the stack has room to spare.
    CGFloat spacing;
    // Intrinsic sizes of the arranged views.
    std::vector<CGSize> sizes;
    // Pinned to the top left of a 400 × 300 root; sized only when given.
    std::optional<CGSize> stackSize;
    // The arranged views' frames, then the stack's.
    std::vector<std::string> frames;
    // Indexes into `sizes`. With the middle of three views hidden, the third starts at 100 + 10 =
    // 110 and the stack is 160 wide: the view goes together with one gap.
    std::vector<std::size_t> hidden = {};
};

TEST(StackViewLayoutTest, DistributionsAlignmentsAndHiddenViews) {
    // Fill leaves the last view 300 - 100 - 10 = 190, or 200 - 100 - 10 = 90. Fill equally shares
    // (320 - 2 × 10) / 3 = 100. Fill proportionally splits 300 by 100 to 50, giving 200 and 100.
    // Equal spacing leaves (300 - 150) / 2 = 75 between views. Equal centering puts the centres at
    // 20, 150 and 280, which are 130 apart.
    const StackCase cases[] = {
        {"fill: the last view takes what is left",
         horizontal, Distribution::fill, Alignment::fill, 10, {{100, 20}, {50, 20}}, CGSize{300, 50},
         {rect(0, 0, 100, 50), rect(110, 0, 190, 50), rect(0, 0, 300, 50)}},
        {"fill: the last view gives up what is missing",
         horizontal, Distribution::fill, Alignment::fill, 10, {{100, 20}, {150, 20}}, CGSize{200, 20},
         {rect(0, 0, 100, 20), rect(110, 0, 90, 20), rect(0, 0, 200, 20)}},
        {"fill equally",
         horizontal, Distribution::fillEqually, Alignment::fill, 10, {{10, 20}, {200, 20}, {30, 20}}, CGSize{320, 20},
         {rect(0, 0, 100, 20), rect(110, 0, 100, 20), rect(220, 0, 100, 20), rect(0, 0, 320, 20)}},
        {"fill proportionally",
         horizontal, Distribution::fillProportionally, Alignment::fill, 0, {{100, 20}, {50, 20}}, CGSize{300, 20},
         {rect(0, 0, 200, 20), rect(200, 0, 100, 20), rect(0, 0, 300, 20)}},
        {"equal spacing",
         horizontal, Distribution::equalSpacing, Alignment::fill, 10, {{50, 20}, {50, 20}, {50, 20}}, CGSize{300, 20},
         {rect(0, 0, 50, 20), rect(125, 0, 50, 20), rect(250, 0, 50, 20), rect(0, 0, 300, 20)}},
        {"equal centering",
         horizontal, Distribution::equalCentering, Alignment::fill, 10, {{40, 20}, {100, 20}, {40, 20}}, CGSize{300, 20},
         {rect(0, 0, 40, 20), rect(100, 0, 100, 20), rect(260, 0, 40, 20), rect(0, 0, 300, 20)}},
        {"aligned to the top",
         horizontal, Distribution::fill, Alignment::top, 0, {{100, 20}}, CGSize{100, 50},
         {rect(0, 0, 100, 20), rect(0, 0, 100, 50)}},
        {"centred across",
         horizontal, Distribution::fill, Alignment::center, 0, {{100, 20}}, CGSize{100, 50},
         {rect(0, 15, 100, 20), rect(0, 0, 100, 50)}},
        {"aligned to the bottom",
         horizontal, Distribution::fill, Alignment::bottom, 0, {{100, 20}}, CGSize{100, 50},
         {rect(0, 30, 100, 20), rect(0, 0, 100, 50)}},
        {"vertical, leading: as wide as the widest view",
         vertical, Distribution::fill, Alignment::leading, 5, {{100, 20}, {60, 30}}, std::nullopt,
         {rect(0, 0, 100, 20), rect(0, 25, 60, 30), rect(0, 0, 100, 55)}},
        {"vertical, centred, sized by its content",
         vertical, Distribution::fill, Alignment::center, 5, {{100, 20}, {60, 30}}, std::nullopt,
         {rect(0, 0, 100, 20), rect(20, 25, 60, 30), rect(0, 0, 100, 55)}},
        {"vertical, fill: the narrower view is stretched",
         vertical, Distribution::fill, Alignment::fill, 0, {{100, 20}, {60, 30}}, std::nullopt,
         {rect(0, 0, 100, 20), rect(0, 20, 100, 30), rect(0, 0, 100, 50)}},
        {"a hidden view takes no space, nor its spacing",
         horizontal, Distribution::fill, Alignment::fill, 10, {{100, 20}, {70, 20}, {50, 20}}, std::nullopt,
         {rect(0, 0, 100, 20), "", rect(110, 0, 50, 20), rect(0, 0, 160, 20)}, {1}},
        {"every view hidden: an empty stack",
         horizontal, Distribution::fill, Alignment::fill, 10, {{100, 20}}, std::nullopt,
         {"", rect(0, 0, 0, 0)}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root, stack and views for each case, so no constraint or hidden state carries
        // over.
        const auto root = UIView::create(CGRect{0, 0, 400, 300});
        const auto stack = UIStackView::create();
        root->addSubview(stack);
        stack->setAxis(c.axis);
        stack->setDistribution(c.distribution);
        stack->setAlignment(c.alignment);
        stack->setSpacing(c.spacing);
        std::vector<std::shared_ptr<UIView>> views;
        for (const auto& size : c.sizes) views.push_back(SizedView::create(size));
        for (const auto& view : views) stack->addArrangedSubview(view);
        // Hidden after being added, so the views are still arranged and only their space should
        // disappear.
        for (const auto index : c.hidden) views[index]->setHidden(true);
        stack->makeConstraints([&](ConstraintMaker& make) {
            make.left().top().equalToSuperview();
            // Without a size the stack has only its top left corner pinned and takes its size from
            // its content.
            if (c.stackSize) make.size().equalTo(*c.stackSize);
        });
        root->layoutIfNeeded();
        // Guards the indexing below, which relies on one frame per view and one for the stack.
        ASSERT_EQ(c.frames.size(), views.size() + 1);
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (c.frames[i].empty()) continue;
            EXPECT_EQ(frameOf(views[i]), c.frames[i]) << "arranged view " << i;
        }
        EXPECT_EQ(frameOf(stack), c.frames.back()) << "the stack";
    }
}

// A stack with three views 100, 50 and 30 wide, 10 apart. It keeps the default axis and
// distribution, which lay the views out in a row. The views are held as `SizedView` so that a test
// can change their intrinsic size.
class StackChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->addSubview(stack);
        stack->setSpacing(10);
        for (const auto& view : views) stack->addArrangedSubview(view);
        // No size is given, so the stack's own frame follows its content.
        stack->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
    }

    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 400, 300});
    std::shared_ptr<UIStackView> stack = UIStackView::create();
    std::vector<std::shared_ptr<SizedView>> views = {
        SizedView::create(CGSize{100, 20}), SizedView::create(CGSize{50, 20}), SizedView::create(CGSize{30, 20})};
};

// The steps build on each other: the custom spacing and the new size set midway still count in the
// expectations after them.
TEST_F(StackChangeTest, HidingRemovingAndResizingRearrange) {
    root->layoutIfNeeded();
    // 100 + 10 + 50 + 10 = 170.
    EXPECT_EQ(frameOf(views[2]), rect(170, 0, 30, 20));
    // Constraints derived from an arranged view's old frame could conflict with those of the
    // stack.
    EXPECT_FALSE(views[0]->translatesAutoresizingMaskIntoConstraints());

    views[1]->setHidden(true);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(views[2]), rect(110, 0, 30, 20));
    EXPECT_EQ(frameOf(stack), rect(0, 0, 140, 20));

    views[1]->setHidden(false);
    // Replaces the gap after the second view only, so the third starts at 100 + 10 + 50 + 0 = 160.
    stack->setCustomSpacing(0, *views[1]);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(views[2]), rect(160, 0, 30, 20));

    // Narrower moves the third view to 80 + 10 + 50 = 140; taller raises the whole row, so that
    // view is stretched to 40 as well.
    views[0]->setSize({80, 40});
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(views[2]), rect(140, 0, 30, 40));

    // Leaving the superview also takes the view out of the arrangement. The row falls back to 20
    // high, and its width is 50 + 0 + 30 = 80, with the custom spacing still in force.
    views[0]->removeFromSuperview();
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(views[1]), rect(0, 0, 50, 20));
    EXPECT_EQ(frameOf(stack), rect(0, 0, 80, 20));
}

TEST_F(StackChangeTest, NestedStacks) {
    const auto outer = UIStackView::create();
    outer->setAxis(vertical);
    outer->setSpacing(8);
    root->addSubview(outer);
    const auto title = SizedView::create(CGSize{150, 30});
    outer->addArrangedSubview(title);
    // Moves the stack out of the root, where `SetUp` had put it.
    outer->addArrangedSubview(stack);
    outer->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(20);
        make.left().right().equalToSuperview().inset(10);
    });
    // The pins from `SetUp` were made against the root. The outer stack places this one now, so
    // they are dropped before the first layout.
    stack->removeConstraints();
    root->layoutIfNeeded();
    // The width is 400 - 2 × 10 = 380 and the height 30 + 8 + 20 = 58.
    EXPECT_EQ(frameOf(outer), rect(10, 20, 380, 58));
    EXPECT_EQ(frameOf(title), rect(0, 0, 380, 30));
    EXPECT_EQ(frameOf(stack), rect(0, 38, 380, 20));
    // The inner stack is stretched to 380, and its last view takes what is left: 380 - 170 = 210.
    EXPECT_EQ(frameOf(views[2]), rect(170, 0, 210, 20));
}

}  // namespace
