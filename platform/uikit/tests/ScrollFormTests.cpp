#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/testing/LayoutTestViews.h"

using namespace uikit;
using uikit::testing::frameOf;
using uikit::testing::rect;

namespace {

// A form: twelve fields 60 high and 10 apart in a vertical stack inside a full-screen scroll view.
class ScrollFormTest : public ::testing::Test {
protected:
    void build(CGFloat inset) {
        if (root) root->removeFromSuperview();
        root = UIView::create(CGRect{0, 0, 375, 812});
        window->addSubview(root);
        scrollView = UIScrollView::create();
        stack = UIStackView::create();
        fields.clear();
        root->addSubview(scrollView);
        scrollView->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
        stack->setAxis(UILayoutAxis::vertical);
        stack->setSpacing(10);
        scrollView->addSubview(stack);
        stack->makeConstraints([&](ConstraintMaker& make) {
            make.edges().equalToSuperview().inset(inset);
            make.width().equalToSuperview().offset(-2 * inset);
        });
        for (int i = 0; i < 12; ++i) {
            auto field = UITextField::create();
            field->setInputAccessoryView(UIView::create());
            KeyboardAvoidance::setKeyboardDistance(*field, 10);
            field->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(60); });
            stack->addArrangedSubview(field);
            fields.push_back(field);
        }
        root->layoutIfNeeded();
    }

    TestDriver driver;
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    // The screen, built anew by each build().
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIStackView> stack;
    std::vector<std::shared_ptr<UITextField>> fields;
};

TEST_F(ScrollFormTest, TheContentSizeComesFromTheConstraintsOfTheContent) {
    struct Case {
        const char* name;
        CGFloat inset;
        std::string firstField;
        std::string lastField;
        CGSize contentSize;
    };
    const Case cases[] = {
        {"a stack pinned to the edges and the width", 0, rect(0, 0, 375, 60), rect(0, 770, 375, 60), {375, 830}},
        {"insets add to the content", 16, rect(0, 0, 343, 60), rect(0, 770, 343, 60), {375, 862}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.inset);
        EXPECT_EQ(frameOf(scrollView), rect(0, 0, 375, 812));
        EXPECT_EQ(frameOf(stack), rect(c.inset, c.inset, 375 - 2 * c.inset, 830));
        EXPECT_EQ(frameOf(fields.front()), c.firstField);
        EXPECT_EQ(frameOf(fields.back()), c.lastField);
        EXPECT_EQ(scrollView->contentSize(), c.contentSize);
    }
}

TEST_F(ScrollFormTest, ContentThatGrowsGrowsTheContentSize) {
    build(0);
    fields.back()->updateConstraints([](ConstraintMaker& make) { make.height().equalTo(100); });
    root->layoutIfNeeded();
    EXPECT_EQ(scrollView->contentSize(), (CGSize{375, 870}));
    EXPECT_EQ(scrollView->maximumContentOffset(), (CGPoint{0, 58}));
}

TEST_F(ScrollFormTest, TheFocusedFieldScrollsAboveTheKeyboard) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    build(0);
    const CGFloat keyboardTop = 812 - Keyboard::shared().systemKeyboardHeight();

    driver.tap(fields[8]);  // 560 to 620 in the content
    EXPECT_EQ(scrollView->contentInset().bottom, 812 - keyboardTop);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 620 + 10 - keyboardTop}));
    // The field's place on screen: just the distance above the keyboard.
    EXPECT_EQ(fields[8]->convert(fields[8]->bounds(), root.get()).maxY() + 10, keyboardTop);

    driver.focus(fields[0]);  // above the visible part (the next field key): scrolls back up to it
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));

    driver.tap(fields[11]);  // the last field: the grown inset lets the content scroll far enough
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, scrollView->maximumContentOffset().y}));
    EXPECT_EQ(fields[11]->convert(fields[11]->bounds(), root.get()).maxY(), keyboardTop);

    driver.dismissKeyboard();
    EXPECT_EQ(scrollView->contentInset(), UIEdgeInsets{});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 18}));
    EXPECT_EQ(root->frame(), (CGRect{0, 0, 375, 812}));
    avoidance.setEnabled(false);
}

// A screen that ends its form at the keyboard's top, with a save bar 60 high below it that shows with the first
// change: the form gets smaller after the field was scrolled above the keyboard, and the field typed into scrolls
// into sight again.
TEST_F(ScrollFormTest, TypingKeepsTheFieldInSightWhenTheFormGetsSmaller) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    build(0);
    const CGFloat keyboardTop = 812 - Keyboard::shared().systemKeyboardHeight();
    const auto field = fields[8];
    field->addAction(UIControl::Event::editingChanged, [this, keyboardTop] {
        scrollView->remakeConstraints([keyboardTop](ConstraintMaker& make) {
            make.top().left().right().equalToSuperview();
            make.bottom().equalToSuperview().inset(812 - keyboardTop + 60);
        });
    });

    driver.tap(field);
    driver.type("a");
    driver.runUntilIdle();
    root->layoutIfNeeded();
    const CGRect shown = field->convert(field->bounds(), root.get());
    const CGRect form = scrollView->frame();
    EXPECT_EQ(form.maxY(), keyboardTop - 60);
    EXPECT_GE(shown.minY(), form.minY());
    EXPECT_LE(shown.maxY(), form.maxY());
    driver.dismissKeyboard();
    avoidance.setEnabled(false);
}

TEST_F(ScrollFormTest, WhatTheFormKeepsInSightScrollsUpWithTheFieldAsFarAsBothFit) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    build(0);
    const CGFloat keyboardTop = 812 - Keyboard::shared().systemKeyboardHeight();
    KeyboardAvoidance::setKeptInSight(*scrollView, fields[9]);  // 630 to 690: the form's button

    driver.tap(fields[6]);  // 420 to 480: in sight already, the button is not
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 690 + 10 - keyboardTop}));
    EXPECT_GE(fields[6]->convert(fields[6]->bounds(), root.get()).minY(), 0);

    driver.focus(fields[0]);  // with the button it would not fit: the field alone
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));

    fields[9]->setHidden(true);  // a hidden button is not looked for
    driver.focus(fields[6]);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
    driver.dismissKeyboard();
    avoidance.setEnabled(false);
}

}  // namespace

// A screen that follows the keyboard itself is left where it puts its form, whether the focus comes from outside
// it (what was scrolled for the field before goes back) or moves within it, and typing does not scroll it either.
TEST_F(ScrollFormTest, AScreenThatFollowsTheKeyboardItselfIsLeftAlone) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    build(0);
    const auto elsewhere = UITextField::create(CGRect{0, 700, 375, 60});
    window->addSubview(elsewhere);
    const auto screen = UIView::create(CGRect{0, 0, 375, 812});
    window->addSubview(screen);
    screen->addSubview(root);
    KeyboardAvoidance::setFollowsKeyboardItself(*screen);

    driver.tap(fields[8]);
    driver.type("a");
    driver.runUntilIdle();
    EXPECT_EQ(scrollView->contentInset(), UIEdgeInsets{});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
    EXPECT_EQ(window->bounds().origin, (CGPoint{0, 0}));

    driver.dismissKeyboard();
    driver.focus(elsewhere);
    ASSERT_GT(window->bounds().origin.y, 0) << "a field outside the screen is lifted";
    driver.focus(fields[11]);
    EXPECT_EQ(window->bounds().origin, (CGPoint{0, 0})) << "and comes back down when the focus moves into it";
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
    driver.dismissKeyboard();
    elsewhere->removeFromSuperview();
    screen->removeFromSuperview();
    avoidance.setEnabled(false);
}
