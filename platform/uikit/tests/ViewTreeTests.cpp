/*
 * Exercises a view tree end to end: ownership and ordering of subviews, move notifications, point
 * conversion, hit testing, safe areas, layout passes, first responder handling, values attached to
 * views, stack arrangement and button looks per state. Each test builds its own small tree and
 * checks it through public calls, so no test depends on another having run. Two local subclasses
 * supply what a plain view cannot show: a log of callbacks, and a root that counts as a window.
 * Order and hit results are compared as raw pointers, so identity is checked rather than equal
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIView.h"

using namespace uikit;

namespace {

// Records the tree notifications it receives.
class RecordingView : public UIView {
public:
    // Hides the factory inherited from UIView. Without it, RecordingView::create would resolve to
    // the base version, and the tests could not reach the events and layouts fields.
    template <class... Args>
    static std::shared_ptr<RecordingView> create(Args&&... args) {
        return std::shared_ptr<RecordingView>(new RecordingView(std::forward<Args>(args)...));
    }
    // Filled in call order, so comparing the whole vector also catches a missing, repeated or
    // misplaced notification.
    std::vector<std::string> events;
    // Counts layoutSubviews calls on this view alone; a child's passes go to the child's own
    // counter.
    int layouts = 0;

    void layoutSubviews() override { ++layouts; }

protected:
    using UIView::UIView;

    // The text depends on superview() as read inside the callback, so the tests need the link to
    // be updated before the notification is sent.
    void didMoveToSuperview() override { events.push_back(superview() ? "moved in" : "moved out"); }
    void didMoveToWindow() override { events.push_back(window() ? "on screen" : "off screen"); }
};

// Stands in for a window at the top of a tree. Overriding isWindow is its one difference in
// behaviour from a plain view, and it lets descendants report it from window().
class FakeWindow : public UIView {
public:
    template <class... Args>
    static std::shared_ptr<FakeWindow> create(Args&&... args) {
        return std::shared_ptr<FakeWindow>(new FakeWindow(std::forward<Args>(args)...));
    }

protected:
    using UIView::UIView;

    bool isWindow() const override { return true; }
};

// Strips ownership so that a subview list can be compared with a literal list of get() pointers.
// The result borrows the views, so it must not outlive them.
std::vector<UIView*> raw(const std::vector<std::shared_ptr<UIView>>& views) {
    std::vector<UIView*> result;
    for (const auto& view : views) result.push_back(view.get());
    return result;
}

TEST(ViewTreeTest, SubviewsAreOwnedAndSuperviewsAreWeak) {
    auto parent = UIView::create();
    std::weak_ptr<UIView> weakChild;
    {
        // The inner scope drops the test's own reference. After it, the weak pointer can stay
        // alive only through the parent's hold on the child.
        auto child = UIView::create();
        weakChild = child;
        parent->addSubview(child);
    }
    ASSERT_FALSE(weakChild.expired());
    EXPECT_EQ(weakChild.lock()->superview(), parent);

    // Takes a strong reference first, so the child survives the parent's destruction and can still
    // be asked for its superview.
    auto child = weakChild.lock();
    parent.reset();
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewTreeTest, InsertionOrderAndMoves) {
    auto parent = UIView::create();
    auto a = UIView::create(), b = UIView::create(), c = UIView::create(), d = UIView::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{c.get(), a.get(), b.get()}));
    parent->insertSubviewAbove(d, c);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{c.get(), d.get(), a.get(), b.get()}));
    // Moving an existing subview takes it out before placing it: c, d, a, b without b is c, d, a,
    // and b then goes in front of d in the list, giving c, b, d, a. The list runs from back to
    // front.
    parent->insertSubviewBelow(b, d);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{c.get(), b.get(), d.get(), a.get()}));
    parent->insertSubviewAbove(c, a);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{b.get(), d.get(), a.get(), c.get()}));
    // Adding a view that is already a subview moves it to the end and does not list it twice.
    parent->addSubview(b);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{d.get(), a.get(), c.get(), b.get()}));

    auto other = UIView::create();
    // Adding to a second parent also detaches from the first, so a view is never listed under
    // both.
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{d.get(), c.get(), b.get()}));
}

TEST(ViewTreeTest, MoveNotificationsFollowSuperviewAndWindow) {
    auto window = FakeWindow::create();
    auto container = UIView::create();
    auto view = RecordingView::create();

    container->addSubview(view);
    EXPECT_EQ(view->events, (std::vector<std::string>{"moved in"}));
    window->addSubview(container);
    EXPECT_EQ(view->events, (std::vector<std::string>{"moved in", "on screen"}));
    EXPECT_EQ(view->window(), window);
    // Removes the ancestor, not the view itself. The view keeps its superview, so it logs the loss
    // of the window but no "moved out".
    container->removeFromSuperview();
    EXPECT_EQ(view->events, (std::vector<std::string>{"moved in", "on screen", "off screen"}));
    EXPECT_EQ(view->window(), nullptr);
    view->removeFromSuperview();
    EXPECT_EQ(view->events.back(), "moved out");
}

TEST(ViewTreeTest, AddingAViewToItsOwnSubtreeStopsTheProgram) {
    auto parent = UIView::create();
    auto child = UIView::create();
    parent->addSubview(child);
    // The death test runs the statement in a child process and matches the text against its error
    // output, so the tree in this process stays unchanged.
    EXPECT_DEATH(child->addSubview(parent), "cannot become a subview of its own subview");
}

TEST(ViewTreeTest, ConvertsPointsThroughOffsetsBoundsAndTransforms) {
    auto root = UIView::create(CGRect{0, 0, 400, 400});
    auto scroller = UIView::create(CGRect{10, 20, 200, 200});
    scroller->setBounds({0, 50, 200, 200});  // scrolled down by 50
    auto child = UIView::create(CGRect{5, 60, 40, 40});
    root->addSubview(scroller);
    scroller->addSubview(child);

    // Going up a level adds the frame origin and subtracts the superview's bounds origin: y is 60
    // - 50 + 20 = 30, and x is 5 - 0 + 10 = 15.
    EXPECT_EQ(child->convert(CGPoint{0, 0}, root.get()), (CGPoint{15, 30}));
    EXPECT_EQ(child->convertFrom(CGPoint{15, 30}, root.get()), (CGPoint{0, 0}));
    EXPECT_EQ(root->convert(CGPoint{15, 30}, child.get()), (CGPoint{0, 0}));

    // Scaling works about the centre, (25, 80) in the scroller. The 40-point square becomes 80
    // points wide, so its corner lands at (-15, 40) there, and at (-15 + 10, 40 - 50 + 20) = (-5,
    // 10) in the root.
    child->setTransform(CGAffineTransform::scale(2, 2));
    const CGPoint corner = child->convert(CGPoint{0, 0}, root.get());
    EXPECT_NEAR(corner.x, -5, 1e-9);
    EXPECT_NEAR(corner.y, 10, 1e-9);
}

// A root with two overlapping views; the front one holds an inner view.
struct HitTree {
    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 300, 300});
    std::shared_ptr<UIView> back = UIView::create(CGRect{0, 0, 200, 200});
    std::shared_ptr<UIView> front = UIView::create(CGRect{50, 50, 100, 100});
    std::shared_ptr<UIView> inner = UIView::create(CGRect{10, 10, 20, 20});

    // The order matters: front is added after back, so it wins where the two overlap.
    HitTree() {
        root->addSubview(back);
        root->addSubview(front);
        front->addSubview(inner);
    }
};

TEST(HitTestTest, DeepestFrontmostVisibleInteractiveViewWins) {
    struct Case {
        const char* name;
        std::function<void(HitTree&)> change;
        CGPoint point;
        std::function<UIView*(HitTree&)> expected;
    };
    // Points are in root coordinates. For example, (65, 65) is (15, 15) in front and (5, 5) in
    // inner. With inner moved to (120, 120), it spans 170 to 190 in the root, beyond front's edge
    // at 150, so (175, 175) falls through to back.
    const Case cases[] = {
        {"inner view of the front view", [](HitTree&) {}, {65, 65}, [](HitTree& t) { return t.inner.get(); }},
        {"front view over the back view", [](HitTree&) {}, {100, 100}, [](HitTree& t) { return t.front.get(); }},
        {"back view where nothing covers it", [](HitTree&) {}, {20, 20}, [](HitTree& t) { return t.back.get(); }},
        {"hidden front view is skipped with its subtree", [](HitTree& t) { t.front->setHidden(true); }, {65, 65},
         [](HitTree& t) { return t.back.get(); }},
        {"alpha below 0.01 is skipped", [](HitTree& t) { t.front->setAlpha(0.009); }, {65, 65},
         [](HitTree& t) { return t.back.get(); }},
        {"alpha of 0.01 still takes touches", [](HitTree& t) { t.front->setAlpha(0.01); }, {65, 65},
         [](HitTree& t) { return t.inner.get(); }},
        {"interaction off skips the subtree", [](HitTree& t) { t.front->setUserInteractionEnabled(false); },
         {65, 65}, [](HitTree& t) { return t.back.get(); }},
        {"inner interaction off leaves its superview", [](HitTree& t) { t.inner->setUserInteractionEnabled(false); },
         {65, 65}, [](HitTree& t) { return t.front.get(); }},
        {"subview outside its superview's bounds is not hit",
         [](HitTree& t) { t.inner->setFrame({120, 120, 20, 20}); }, {175, 175}, [](HitTree& t) { return t.back.get(); }},
        {"outside the root", [](HitTree&) {}, {400, 10}, [](HitTree&) { return static_cast<UIView*>(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case keeps one case's change from reaching the next. The expected
        // pointer is looked up in this same tree, after the change.
        HitTree tree;
        c.change(tree);
        EXPECT_EQ(tree.root->hitTest(c.point).get(), c.expected(tree));
    }
}

TEST(ViewTreeTest, SafeAreaInsetsComeFromTheRootWhereTheyOverlap) {
    auto root = UIView::create(CGRect{0, 0, 375, 812});
    root->setSafeAreaInsets({44, 0, 34, 0});
    auto header = UIView::create(CGRect{0, 0, 375, 100});
    auto body = UIView::create(CGRect{0, 100, 375, 600});
    auto footer = UIView::create(CGRect{0, 700, 375, 100});
    root->addSubview(header);
    root->addSubview(body);
    root->addSubview(footer);
    EXPECT_EQ(header->safeAreaInsets(), (UIEdgeInsets{44, 0, 0, 0}));
    EXPECT_EQ(body->safeAreaInsets(), (UIEdgeInsets{}));
    // The footer ends at 800 and the bottom inset starts at 812 - 34 = 778, so 22 points overlap.
    // The body spans 100 to 700, clear of both insets, and gets zeros.
    EXPECT_EQ(footer->safeAreaInsets(), (UIEdgeInsets{0, 0, 22, 0}));  // 12 points above the bottom
}

TEST(ViewTreeTest, LayoutIfNeededLaysOutMarkedViewsOnce) {
    auto parent = RecordingView::create();
    auto child = RecordingView::create();
    parent->addSubview(child);
    parent->layoutIfNeeded();
    EXPECT_EQ(parent->layouts, 1);
    EXPECT_EQ(child->layouts, 1);
    // Nothing was marked since the last pass, so this call must not lay out again.
    parent->layoutIfNeeded();
    EXPECT_EQ(parent->layouts, 1);

    child->setFrame({0, 0, 10, 10});  // a new size needs a new layout
    parent->layoutIfNeeded();
    // The child's new size marks the child alone; the pass still reaches it through a parent that
    // needs no layout itself.
    EXPECT_EQ(parent->layouts, 1);
    EXPECT_EQ(child->layouts, 2);
    child->setCenter({30, 30});  // moving does not
    parent->layoutIfNeeded();
    EXPECT_EQ(child->layouts, 2);
}

TEST(ViewTreeTest, EndEditingResignsOnlyInsideTheView) {
    auto root = UIView::create();
    auto form = UIView::create();
    auto elsewhere = UIView::create();
    auto field = UITextField::create();
    root->addSubview(form);
    root->addSubview(elsewhere);
    form->addSubview(field);

    ASSERT_TRUE(field->becomeFirstResponder());
    elsewhere->endEditing(true);
    EXPECT_TRUE(field->isFirstResponder());
    // The field sits two levels below root, so the search has to go through the whole subtree and
    // not just direct subviews.
    root->endEditing(true);
    EXPECT_FALSE(field->isFirstResponder());

    ASSERT_TRUE(field->becomeFirstResponder());
    // Detaching an ancestor is enough to make the field resign, although the field itself stays
    // inside the form.
    form->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST(ViewTreeTest, AssociatedValuesLiveAsLongAsTheirObject) {
    // The key is the variable's address, not its value; static storage keeps that address fixed
    // and distinct.
    static const char listKey = 0;
    struct Child {};
    std::weak_ptr<Child> weakChild;
    {
        auto view = UIView::create();
        auto child = std::make_shared<Child>();
        weakChild = child;
        view->setAssociatedValue(&listKey, std::vector<std::shared_ptr<Child>>{child});
        // Leaves the stored list as the child's sole owner, so the weak pointer now tracks the
        // lifetime of the associated value.
        child.reset();
        ASSERT_FALSE(weakChild.expired());
        // The pointer form of any_cast gives null for a missing value or a wrong type, where the
        // reference form used further down throws on a wrong type.
        auto* list = std::any_cast<std::vector<std::shared_ptr<Child>>>(view->associatedValue(&listKey));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->size(), 1u);
        EXPECT_EQ(std::any_cast<int>(view->associatedValue(&weakChild)), nullptr);  // another key: nothing

        // Storing an empty value releases the old one at once, while the view is still alive.
        view->setAssociatedValue(&listKey, std::any());
        EXPECT_TRUE(weakChild.expired());
        view->setAssociatedValue(&listKey, std::vector<std::shared_ptr<Child>>{std::make_shared<Child>()});
        weakChild = std::any_cast<std::vector<std::shared_ptr<Child>>&>(*view->associatedValue(&listKey)).front();
    }
    EXPECT_TRUE(weakChild.expired());
}

TEST(StackViewTest, ArrangedSubviewsFollowTheTree) {
    auto stack = UIStackView::create();
    auto a = UIView::create(), b = UIView::create(), c = UIView::create();
    stack->addArrangedSubview(a);
    stack->addArrangedSubview(b);
    stack->insertArrangedSubview(c, 1);
    EXPECT_EQ(raw(stack->arrangedSubviews()), (std::vector<UIView*>{a.get(), c.get(), b.get()}));
    EXPECT_EQ(c->superview(), stack);

    stack->setCustomSpacing(12, *a);
    EXPECT_EQ(stack->customSpacing(*a), 12);
    EXPECT_EQ(stack->customSpacing(*b), UIStackView::useDefaultSpacing);

    stack->removeArrangedSubview(c);
    EXPECT_EQ(raw(stack->arrangedSubviews()), (std::vector<UIView*>{a.get(), b.get()}));
    EXPECT_EQ(c->superview(), stack);  // still a subview, no longer arranged

    // The index applies to the arranged list alone: that becomes a, c, b, while the subview order
    // stays a, b, c.
    stack->insertArrangedSubview(c, 1);  // an existing subview joins without being re-added
    EXPECT_EQ(raw(stack->subviews()), (std::vector<UIView*>{a.get(), b.get(), c.get()}));

    // Leaving the tree also drops the view from the arranged list, and the spacing set for a must
    // not pass to a neighbour.
    a->removeFromSuperview();
    EXPECT_EQ(raw(stack->arrangedSubviews()), (std::vector<UIView*>{c.get(), b.get()}));
    EXPECT_EQ(stack->customSpacing(*b), UIStackView::useDefaultSpacing);
}

TEST(ButtonTest, StateLooksFallBackToNormal) {
    auto button = UIButton::create();
    button->setTitle("Apply", UIControl::State::normal);
    button->setTitleColor(UIColor::red(), UIControl::State::normal);
    button->setTitleColor(UIColor::gray(), UIControl::State::disabled);
    EXPECT_EQ(button->titleLabel()->text(), "Apply");
    EXPECT_EQ(button->titleLabel()->superview(), button);
    EXPECT_EQ(button->currentTitleColor(), UIColor::red());

    // Each attribute falls back separately: disabled has its own colour but no title, so gray is
    // paired with the normal "Apply".
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitle(), "Apply");
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::gray());

    button->setEnabled(true);
    button->setSelected(true);
    button->setTitle("Applied", UIControl::State::selected);
    EXPECT_EQ(button->titleLabel()->text(), "Applied");
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::red());
    // Passing nullopt clears the entry for the selected state, so the normal title shows again
    // even though the button is still selected.
    button->setTitle(std::nullopt, UIControl::State::selected);
    EXPECT_EQ(button->titleLabel()->text(), "Apply");
}

}  // namespace
