/*
 * Solves small view trees and compares the resulting frames, in text form, with rectangles worked
 * out by hand. The table-driven cases build a layout in a new root, run one pass and look at a
 * single view. The change tests keep a root and a view in a fixture and alternate edits with
 * passes, because an edit reaches the frames only in layoutIfNeeded. Where constraints may
 * contradict one another, a log capture shows whether a conflict was reported. In the builder a
 * constraint is required unless it is given a priority.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/views/UIView.h"
#include "platform/uikit/testing/LayoutTestViews.h"

using namespace uikit;
using uikit::testing::frameOf;
using uikit::testing::rect;
using uikit::testing::SizedView;
using uikit::testing::WrappingView;

namespace {

// Nothing constrains the root itself, so its frame is the fixed rectangle that the rest of the
// tree is solved against.
std::shared_ptr<UIView> makeRoot(CGFloat width = 400, CGFloat height = 300) {
    return UIView::create(CGRect{0, 0, width, height});
}

// Passes the arguments on to the type's own create, so they mean a frame for a UIView and a size
// for a SizedView. The view is in its parent before it is returned, which equalToSuperview needs
// when constraints are made.
template <typename View = UIView, typename... Args>
std::shared_ptr<View> addTo(UIView& parent, Args&&... args) {
    auto view = View::create(std::forward<Args>(args)...);
    parent.addSubview(view);
    return view;
}

struct LayoutCase {
    const char* name;
    // Builds the layout in a 400 × 300 root and answers the view to look at.
    std::function<std::shared_ptr<UIView>(UIView& root)> build;
    // In the coordinates of the view's own superview, not of the root.
    std::string frame;
};

// Every case gets its own root, so no constraint reaches the next case, and the trace puts the
// case's name on a failure.
void check(const LayoutCase& c) {
    SCOPED_TRACE(c.name);
    const auto root = makeRoot();
    const auto view = c.build(*root);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), c.frame);
}

TEST(LayoutTest, BuilderStatementsPlaceTheView) {
    const LayoutCase cases[] = {
        {"edges inset by a number",
         [](UIView& root) {
             auto v = addTo(root);
             v->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(10); });
             return v;
         },
         rect(10, 10, 380, 280)},
        {"edges inset by edge insets",
         [](UIView& root) {
             auto v = addTo(root);
             // The insets go top, left, bottom, right: x is 2, y is 1, the width 400 - 2 - 4 = 394
             // and the height 300 - 1 - 3 = 296.
             v->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset({1, 2, 3, 4}); });
             return v;
         },
         rect(2, 1, 394, 296)},
        {"centred with a size",
         [](UIView& root) {
             auto v = addTo(root);
             // The root's centre is (200, 150); taking off half the size gives (150, 125).
             v->makeConstraints([](ConstraintMaker& make) {
                 make.center().equalToSuperview();
                 make.size().equalTo(CGSize{100, 50});
             });
             return v;
         },
         rect(150, 125, 100, 50)},
        {"a number is an offset from the superview's same edge",
         [](UIView& root) {
             auto v = addTo(root);
             // For an edge the number counts from the superview's same edge, so the bottom is at
             // 300 - 20 = 280 and the top at 280 - 40 = 240. For width and height it is the size
             // itself.
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().equalTo(30);
                 make.bottom().equalTo(-20);
                 make.width().height().equalTo(40);
             });
             return v;
         },
         rect(30, 240, 40, 40)},
        {"offset on a centre, multiplier on a width",
         [](UIView& root) {
             auto v = addTo(root);
             // The centre is at 200 + 20 = 220 and the width is half of 400, so x is 220 - 100 =
             // 120. The height depends on the view's own width, which is solved in the same pass:
             // 200 × 0.25 = 50.
             v->makeConstraints([&](ConstraintMaker& make) {
                 make.centerX().equalToSuperview().offset(20);
                 make.top().equalToSuperview();
                 make.width().equalTo(root.widthAnchor()).multipliedBy(0.5);
                 make.height().equalTo(v->widthAnchor()).multipliedBy(0.25);
             });
             return v;
         },
         rect(120, 0, 200, 50)},
        {"below a sibling",
         [](UIView& root) {
             auto header = addTo(root);
             header->makeConstraints([](ConstraintMaker& make) {
                 make.top().left().right().equalToSuperview();
                 make.height().equalTo(60);
             });
             auto v = addTo(root);
             // The top is at 60 + 8 = 68, which leaves 300 - 68 = 232 down to the root's bottom.
             v->makeConstraints([&](ConstraintMaker& make) {
                 make.top().equalTo(header->bottomAnchor()).offset(8);
                 make.left().right().bottom().equalToSuperview();
             });
             return v;
         },
         rect(0, 68, 400, 232)},
        {"inside a placed container, in its coordinates",
         [](UIView& root) {
             // The container has no constraints and stays where its frame puts it. Its origin of
             // (50, 50) does not show in the result, which is relative to the container.
             auto container = addTo(root, CGRect{50, 50, 200, 100});
             auto v = addTo(*container);
             v->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(10); });
             return v;
         },
         rect(10, 10, 180, 80)},
        {"related across branches of the tree",
         [](UIView& root) {
             auto left = addTo(root, CGRect{0, 100, 50, 50});
             auto right = addTo(root, CGRect{200, 0, 100, 300});
             auto v = addTo(*right);
             // A view given as target stands for its same attribute. The two views have different
             // superviews, so positions are related through the root: the top is 100 there, and
             // 100 in the right-hand view too, whose own top is 0.
             v->makeConstraints([&](ConstraintMaker& make) {
                 make.top().equalTo(left);
                 make.left().right().equalToSuperview();
                 make.height().equalTo(left);
             });
             return v;
         },
         rect(0, 100, 100, 50)},
        {"the safe area",
         [](UIView& root) {
             // The guide is the root less its insets: 400 - 10 = 390 wide and 300 - 44 - 34 = 222
             // high.
             root.setSafeAreaInsets({44, 0, 34, 10});
             auto v = addTo(root);
             v->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root.safeAreaLayoutGuide()); });
             return v;
         },
         rect(0, 44, 390, 222)},
        {"a stronger priority wins",
         [](UIView& root) {
             auto v = addTo(root);
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().top().equalToSuperview();
                 // The weaker wish is stated first, so the outcome shows that priority decides and
                 // not order.
                 make.width().equalTo(200).priority(250);
                 make.width().equalTo(100).priority(750);
                 make.height().equalTo(10);
             });
             return v;
         },
         rect(0, 0, 100, 10)},
        {"a required inequality beats a wish",
         [](UIView& root) {
             auto v = addTo(root);
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().top().equalToSuperview();
                 // Even at 999 the wish gives way to a required limit. It still pulls the width as
                 // near to 100 as the limit lets it, which is 150.
                 make.width().greaterThanOrEqualTo(150);
                 make.width().equalTo(100).priority(999);
                 make.height().equalTo(10);
             });
             return v;
         },
         rect(0, 0, 150, 10)},
        {"at most up to the superview's edge",
         [](UIView& root) {
             auto v = addTo(root);
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().top().equalToSuperview();
                 // An inset on a right edge moves inwards, so the limit is 400 - 10 = 390. The
                 // wish for 500 stretches the view right up to it.
                 make.right().lessThanOrEqualToSuperview().inset(10);
                 make.width().equalTo(500).priority(500);
                 make.height().equalTo(10);
             });
             return v;
         },
         rect(0, 0, 390, 10)},
        {"a view translating its mask keeps its frame",
         [](UIView& root) {
             // This view gets no constraints, so its frame enters the solution as fixed values:
             // the right edge is 5 + 70 = 75 and the derived width 70 - 20 = 50.
             auto fixed = addTo(root, CGRect{5, 6, 70, 80});
             auto v = addTo(root);
             v->makeConstraints([&](ConstraintMaker& make) {
                 make.left().equalTo(fixed->rightAnchor());
                 make.top().height().equalTo(fixed);
                 make.width().equalTo(fixed).offset(-20);
             });
             return v;
         },
         rect(75, 6, 50, 80)},
    };
    for (const auto& c : cases) check(c);
}

TEST(LayoutTest, IntrinsicSizesHugAndResist) {
    const LayoutCase cases[] = {
        {"free edges take the intrinsic size",
         [](UIView& root) {
             auto v = addTo<SizedView>(root, CGSize{100, 20});
             v->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
             return v;
         },
         rect(0, 0, 100, 20)},
        {"required edges stretch past the hugging",
         [](UIView& root) {
             auto v = addTo<SizedView>(root, CGSize{100, 20});
             // Left and right are required, so the width is 380 whatever the view hugs. The height
             // is free and stays at the intrinsic 20.
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().right().equalToSuperview().inset(10);
                 make.top().equalToSuperview();
             });
             return v;
         },
         rect(10, 0, 380, 20)},
        {"the view that hugs less stretches",
         [](UIView& root) {
             auto a = addTo<SizedView>(root, CGSize{100, 20});
             auto b = addTo<SizedView>(root, CGSize{100, 20});
             // Together the two want 200 of the 400 points. One step above the other's hugging is
             // enough to hold this view at 100, so b takes the remaining 300; with equal
             // priorities the split would be undecided.
             a->setContentHuggingPriority(251, UILayoutAxis::horizontal);
             a->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
             b->makeConstraints([&](ConstraintMaker& make) {
                 make.left().equalTo(a->rightAnchor());
                 make.right().top().equalToSuperview();
             });
             return b;
         },
         rect(100, 0, 300, 20)},
        {"the view that resists less is compressed",
         [](UIView& root) {
             auto a = addTo<SizedView>(root, CGSize{300, 20});
             auto b = addTo<SizedView>(root, CGSize{300, 20});
             // The two want 600 points in 400. This view resists one step more and keeps its 300,
             // which leaves 100 for the other.
             b->setContentCompressionResistancePriority(751, UILayoutAxis::horizontal);
             a->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
             b->makeConstraints([&](ConstraintMaker& make) {
                 make.left().equalTo(a->rightAnchor());
                 make.right().top().equalToSuperview();
             });
             return a;
         },
         rect(0, 0, 100, 20)},
        {"a wish above the compression resistance compresses",
         [](UIView& root) {
             auto v = addTo<SizedView>(root, CGSize{100, 20});
             v->makeConstraints([](ConstraintMaker& make) {
                 make.left().top().equalToSuperview();
                 // 800 lies above the default compression resistance of 750, so the width shrinks
                 // to 60 while the height keeps its intrinsic 20.
                 make.width().equalTo(60).priority(800);
             });
             return v;
         },
         rect(0, 0, 60, 20)},
        {"one wish at 751 beats four views hugging at 250",
         [](UIView& root) {
             // Four hugging views in a row at 250 together weigh more than one width wish at 751.
             std::shared_ptr<UIView> previous;
             // Every view starts at the right edge of the one before, so the row is 4 × 50 = 200
             // wide when nothing stretches it.
             for (int i = 0; i < 4; ++i) {
                 auto v = addTo<SizedView>(root, CGSize{50, 20});
                 v->makeConstraints([&](ConstraintMaker& make) {
                     make.top().equalToSuperview();
                     if (previous)
                         make.left().equalTo(previous->rightAnchor());
                     else
                         make.left().equalToSuperview();
                 });
                 previous = v;
             }
             auto wish = addTo(root);
             // The wish spans the whole row, so reaching 300 stretches the hugging views by 100 in
             // total. If priorities were added up as plain numbers, 4 × 250 = 1000 would beat 751;
             // a higher priority must win however many lower ones oppose it.
             wish->makeConstraints([&](ConstraintMaker& make) {
                 make.left().equalToSuperview();
                 make.right().equalTo(previous->rightAnchor());
                 make.top().equalToSuperview().offset(30);
                 make.height().equalTo(5);
                 make.width().equalTo(300).priority(751);
             });
             return wish;
         },
         rect(0, 30, 300, 5)},
        {"a wrapping view is measured again at its width",
         [](UIView& root) {
             auto text = addTo<WrappingView>(root, 300);
             // The insets leave 400 - 240 = 160 points of width, and the height at that width can
             // be measured only once the width is solved. The expected 60 is 10 + 40 + 10, so a
             // height from an earlier, different width would misplace the view below.
             text->makeConstraints([](ConstraintMaker& make) {
                 make.top().equalToSuperview().offset(10);
                 make.left().right().equalToSuperview().inset(120);
             });
             auto below = addTo(root);
             below->makeConstraints([&](ConstraintMaker& make) {
                 make.top().equalTo(text->bottomAnchor()).offset(10);
                 make.left().right().equalToSuperview();
                 make.height().equalTo(5);
             });
             return below;
         },
         rect(0, 60, 400, 5)},
    };
    for (const auto& c : cases) check(c);
}

// The root is declared first because members are initialised in order and the view's initialiser
// adds it to the root.
class LayoutChangeTest : public ::testing::Test {
protected:
    std::shared_ptr<UIView> root = makeRoot();
    std::shared_ptr<UIView> view = addTo(*root);
};

TEST_F(LayoutChangeTest, AKeptConstraintMovesAndGoes) {
    Constraint top;
    view->makeConstraints([&](ConstraintMaker& make) {
        // The handle outlives the builder, so the test can move and switch this one constraint
        // later without remaking the others.
        top = make.top().equalToSuperview().offset(20).constraint();
        // A weaker fallback for the same edge. It has no effect while the required one is active
        // and takes over as soon as that is deactivated.
        make.top().equalToSuperview().offset(100).priority(250);
        make.left().right().equalToSuperview();
        make.height().equalTo(50);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 20, 400, 50));

    // The new offset replaces the old one and is not added to it: the top goes to -30, not to 20 -
    // 30 = -10.
    top.updateOffset(-30);
    EXPECT_EQ(frameOf(view), rect(0, 20, 400, 50)) << "frames change in the layout pass";
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, -30, 400, 50));

    top.deactivate();
    EXPECT_FALSE(top.isActive());
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 100, 400, 50));

    // Reactivating brings back the last offset, -30, not the 20 it was made with.
    top.activate();
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, -30, 400, 50));
}

TEST_F(LayoutChangeTest, RemakeUpdateAndRemove) {
    // A size makes two constraints, width and height, so with left and top there are four. Making
    // constraints also turns off the translation of the autoresizing mask, which would otherwise
    // fix the view's frame.
    view->makeConstraints([](ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(10);
        make.size().equalTo(50);
    });
    EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());

    view->updateConstraints([](ConstraintMaker& make) { make.size().equalTo(70); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(10, 10, 70, 70));
    EXPECT_EQ(view->constraints().size(), 4u) << "updating changes constants, it adds nothing";

    // Remaking drops the old four first. Had the required size of 70 stayed, it would contradict
    // the four edges.
    view->remakeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 0, 400, 300));
    EXPECT_EQ(view->constraints().size(), 4u);

    view->removeConstraints();
    EXPECT_TRUE(view->constraints().empty());
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 0, 400, 300)) << "an unconstrained view keeps its frame";
}

TEST_F(LayoutChangeTest, UpdatingAConstraintThatWasNeverMadeStops) {
    view->makeConstraints([](ConstraintMaker& make) { make.left().equalToSuperview(); });
    // The death test runs the statement in a child process, so the stop does not end the test run.
    // The view has a left constraint but no right one, so there is nothing to match.
    EXPECT_DEATH(view->updateConstraints([](ConstraintMaker& make) { make.right().equalToSuperview(); }),
                 "no constraint to update matches");
}

TEST_F(LayoutChangeTest, ASuperviewTargetNeedsASuperview) {
    const auto loose = UIView::create();
    EXPECT_DEATH(loose->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); }),
                 "superview");
}

TEST_F(LayoutChangeTest, UnsatisfiableRequiredConstraintIsLoggedAndDropped) {
    platform::ScopedLogCapture log;
    Constraint narrow;
    // Making constraints twice adds to the first set, so two required widths, 100 and 200, now
    // contradict each other. The one made first holds, and the later one is dropped and named in
    // the log.
    view->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalToSuperview();
        narrow = make.width().equalTo(100).constraint();
        make.height().equalTo(10);
    });
    view->makeConstraints([](ConstraintMaker& make) { make.width().equalTo(200); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 0, 100, 10));
    // An assertion and not an expectation, because the next lines index into the captured log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Unable to simultaneously satisfy constraints"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(".width == 200>"), std::string::npos) << log.lines()[0];

    root->layoutIfNeeded();
    EXPECT_EQ(log.lines().size(), 1u) << "reported once, not on every pass";

    // The dropped one holds as soon as nothing contradicts it; one that then cannot hold is reported in turn.
    narrow.updateOffset(100);
    root->layoutIfNeeded();
    EXPECT_EQ(log.lines().size(), 1u);
    // The first update made this width 100 + 100 = 200, in agreement with the other one. Now it
    // asks for 100 + 50 = 150 against a 200 that already holds, so this time the changed
    // constraint is the one reported.
    narrow.updateOffset(50);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 0, 200, 10));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find(".width == 150>"), std::string::npos) << log.lines()[1];
}

TEST_F(LayoutChangeTest, FollowsTheRootSizeIntrinsicSizesAndTheTree) {
    const auto sized = addTo<SizedView>(*root, CGSize{40, 40});
    view->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(10); });
    sized->makeConstraints([](ConstraintMaker& make) { make.right().bottom().equalToSuperview(); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(sized), rect(360, 260, 40, 40));

    // The root's frame and the intrinsic size change before a single pass, which has to pick up
    // both: the corner view lands at 200 - 10 = 190 and 100 - 20 = 80.
    root->setFrame({0, 0, 200, 100});
    sized->setSize({10, 20});
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(10, 10, 180, 80));
    EXPECT_EQ(frameOf(sized), rect(190, 80, 10, 20));

    // Moving it drops its constraints to the root; new ones pin it to the inset view's corner.
    view->addSubview(sized);
    EXPECT_TRUE(sized->constraints().empty());
    EXPECT_EQ(view->constraints().size(), 4u);
    // The pinned corner is now that of the 180 × 80 view, so the position is 180 - 10 = 170 and 80
    // - 20 = 60 in its coordinates.
    sized->makeConstraints([](ConstraintMaker& make) { make.right().bottom().equalToSuperview(); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(sized), rect(170, 60, 10, 20));
}

TEST_F(LayoutChangeTest, ConstraintsBetweenTreesWaitUntilTheyShareOne) {
    const auto other = UIView::create(CGRect{0, 0, 100, 100});
    // The other view is in a separate tree, so the required edges cannot be solved yet and the
    // wishes at 100 place the view. They are weak enough to give way once the edges count.
    view->makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(other);
        make.size().equalTo(10).priority(100);
        make.left().top().equalTo(5).priority(100);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(5, 5, 10, 10));

    // Joining the tree is enough to bring the waiting edges into force; the test does not activate
    // them again.
    root->addSubview(other);
    other->setFrame({50, 60, 100, 100});
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(50, 60, 100, 100));
}

TEST_F(LayoutChangeTest, LayoutSubviewsPlacementIsFollowed) {
    // A view that places its child by frame, with a constrained grandchild inside that child.
    class Placing : public UIView {
    public:
        // Uses new because the constructor is protected and std::make_shared could not call it.
        static std::shared_ptr<Placing> create() { return std::shared_ptr<Placing>(new Placing()); }

        std::shared_ptr<UIView> child = UIView::create();
        // Runs during the pass, so the child's size is unknown when the constraints are first
        // solved. The grandchild must be solved again afterwards, giving 400 / 2 = 200 wide.
        void layoutSubviews() override { child->setFrame({0, 0, bounds().size.width / 2, bounds().size.height}); }

    protected:
        Placing() = default;
    };
    const auto placing = addTo<Placing>(*root);
    placing->addSubview(placing->child);
    const auto inner = addTo(*placing->child);
    inner->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    placing->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(inner), rect(0, 0, 200, 300));
}

// A cell gives its content view its size in its layoutSubviews, after the constraints were first solved against
// the content view's old size: what that size contradicted is no conflict, and holds once the size is new.
TEST_F(LayoutChangeTest, AFrameThatLayoutSubviewsIsYetToSetMakesNoConflict) {
    platform::ScopedLogCapture log;
    const auto cell = UITableViewCell::create(UITableViewCell::CellStyle::standard, std::nullopt);
    root->addSubview(cell);
    cell->setFrame({0, 0, 400, 140});
    // A 20-point mark at the top of a column as high as its row, which a 44-point content view leaves 12 high.
    const auto row = UIStackView::create();
    cell->contentView()->addSubview(row);
    // The row is 44 - 32 = 12 high against the content view's old size and 140 - 32 = 108 high
    // against the new one.
    row->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(16); });
    const auto column = UIView::create();
    const auto mark = addTo(*column);
    // The column has no width of its own; the mark's left and right edges give it 20. The bottom
    // limit is what a 12-point column contradicts, since the mark needs 20.
    mark->makeConstraints([](ConstraintMaker& make) {
        make.size().equalTo(20);
        make.top().left().right().equalToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    // An empty view with no size of its own takes the slack, which pushes the column to the right:
    // the row is 400 - 32 = 368 wide, so it starts at 368 - 20 = 348.
    row->addArrangedSubview(UIView::create());
    row->addArrangedSubview(column);
    root->layoutIfNeeded();
    // Comparing with an empty list prints the unexpected lines when the test fails.
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    EXPECT_EQ(frameOf(column), rect(348, 0, 20, 108));
}

// Inserted rows are placed at once, between layout passes; their cells' content views follow in the next pass.
TEST_F(LayoutChangeTest, RowsPlacedBetweenLayoutPassesMakeNoConflict) {
    class Rows : public UITableViewDataSource {
    public:
        // The row count the table is told. It must be raised before insertRows, so that the data
        // source and the insertion agree.
        int count = 0;
        std::vector<std::shared_ptr<UIView>> buttons;

        int numberOfRows(UITableView&, int) override { return count; }
        std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, IndexPath path) override {
            const auto cell = table.dequeueReusableCell("row", path);
            // A dequeued cell may have been used before and still have its button; adding another
            // would leave two with the same constraints.
            if (cell->contentView()->subviews().empty()) {
                // A 32-point button 12 points above the bottom: more than a new cell's 44 points hold.
                const auto button = addTo(*cell->contentView());
                // The button needs 12 + 32 + 12 = 56 points of height, more than the 44 of a new
                // cell and well within the 100 of a placed row.
                button->makeConstraints([](ConstraintMaker& make) {
                    make.top().greaterThanOrEqualToSuperview().offset(12);
                    make.left().right().bottom().equalToSuperview().inset(12);
                    make.height().equalTo(32);
                });
                buttons.push_back(button);
            }
            return cell;
        }
    };
    platform::ScopedLogCapture log;
    const auto rows = std::make_shared<Rows>();
    const auto table = addTo<UITableView>(*root, CGRect{0, 0, 400, 300});
    table->registerCell<UITableViewCell>("row");
    table->setRowHeight(100);
    table->setDataSource(rows);
    // Lays out the empty table first, so the rows below go into a table that has already had a
    // pass.
    root->layoutIfNeeded();

    rows->count = 2;
    table->insertRows({{0, 0}, {0, 1}}, RowAnimation::none);
    root->layoutIfNeeded();
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
    ASSERT_EQ(rows->buttons.size(), 2u);
    // In a 100-point row the button's top is at 100 - 12 - 32 = 56, and its width is 400 - 24 =
    // 376.
    EXPECT_EQ(frameOf(rows->buttons[1]), rect(12, 56, 376, 32));
}

TEST(LayoutAnchorTest, AnchorsMakeInactiveConstraints) {
    const auto root = makeRoot();
    const auto view = addTo(*root);
    // Anchors leave this flag alone, unlike makeConstraints, so it is cleared by hand; otherwise
    // the view's empty frame would compete with the constraints.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The order matters, because the test picks constraints out by index later: 0 is the leading
    // edge, 1 the trailing limit and 4 the width.
    const auto constraints = std::vector{
        view->leadingAnchor().constraintEqualTo(root->safeAreaLayoutGuide().leadingAnchor(), 8),
        view->trailingAnchor().constraintLessThanOrEqualTo(root->trailingAnchor(), -8),
        view->topAnchor().constraintEqualTo(root->topAnchor(), 12),
        view->heightAnchor().constraintEqualToConstant(30),
        view->widthAnchor().constraintEqualToConstant(1000),
    };
    // Lowered before activation. As a required constraint, a width of 1000 would contradict the
    // trailing limit in a 400-point root.
    constraints[4]->setPriority(UILayoutPriorityDefaultLow);
    EXPECT_FALSE(constraints[0]->isActive());
    NSLayoutConstraint::activate(constraints);
    root->setSafeAreaInsets({0, 20, 0, 0});
    root->layoutIfNeeded();
    // The leading edge is at 20 + 8 = 28 and the trailing limit at 400 - 8 = 392, so the wish for
    // 1000 stretches the view to 364.
    EXPECT_EQ(frameOf(view), rect(28, 12, 364, 30));

    // Without the limit the low-priority width has no opponent and is met in full, even beyond the
    // root's right edge.
    NSLayoutConstraint::deactivate({constraints[1]});
    constraints[0]->setConstant(0);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(20, 12, 1000, 30));

    // No constraint is touched here: the leading edge moves because the guide it is tied to
    // follows the root's insets.
    root->setSafeAreaInsets({0, 40, 0, 0});
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(40, 12, 1000, 30));
}

TEST_F(LayoutChangeTest, ASafeAreaFollowsItsViewsPlace) {
    // The view's safe area is what of the root's it overlaps, so it shrinks as the view moves down.
    root->setSafeAreaInsets({44, 0, 0, 0});
    Constraint top;
    view->makeConstraints([&](ConstraintMaker& make) {
        top = make.top().equalToSuperview().constraint();
        make.left().right().equalToSuperview();
        make.height().equalTo(100);
    });
    const auto inner = addTo(*view);
    inner->makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(view->safeAreaLayoutGuide());
        make.height().equalTo(10);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(inner), rect(0, 44, 400, 10));

    // The root's inset reaches down to 44 and the view now starts at 30, so 44 - 30 = 14 points of
    // it still overlap. The inner view must be placed by the guide's new value in the same pass
    // that moves its parent.
    top.updateOffset(30);
    root->layoutIfNeeded();
    EXPECT_EQ(frameOf(view), rect(0, 30, 400, 100));
    EXPECT_EQ(frameOf(inner), rect(0, 14, 400, 10));
}

}  // namespace
