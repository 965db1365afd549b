/*
 * Checks where the wrapping helpers put a view by running a layout pass for each row of a table. A
 * row holds a label, a lambda that wraps the view, and the expected frame as text. The loop builds
 * fresh views for every row and pins the container to a 300 × 100 root before layout, so the
 * expected numbers follow from that size and the view's own 100 × 20.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/LayoutTestViews.h"

namespace {

using uikit::ConstraintMaker;
using uikit::UIView;
using uikit::testing::frameOf;
using uikit::testing::rect;
using uikit::testing::SizedView;

TEST(WrapTest, EachHelperPlacesTheViewInItsContainer) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>(UIView&)> wrap;
        std::string frame;  // of a 100 × 20 view in a 300 × 100 container
    };
    // The insets run top, left, bottom, right, so the first row expects a width of 300 - 20 - 30 =
    // 250 and a height of 100 - 10 - 5 = 85.
    const Case cases[] = {
        {"insets", [](UIView& v) { return wrapped(v, uikit::UIEdgeInsets{10, 20, 5, 30}); }, rect(20, 10, 250, 85)},
        {"offsets 12, -12, 2, 2", [](UIView& v) { return wrapped(v, WrapOffsets{12, -12, 2, 2}); },
         rect(12, 2, 276, 100)},
        {"aligned left", [](UIView& v) { return wrappedAlignedLeft(v); }, rect(0, 0, 100, 100)},
        {"centred horizontally", [](UIView& v) { return wrappedCenteredX(v); }, rect(100, 0, 100, 100)},
        {"aligned right", [](UIView& v) { return wrappedAlignedRight(v); }, rect(200, 0, 100, 100)},
        {"centred vertically", [](UIView& v) { return wrappedCenteredY(v); }, rect(0, 40, 300, 20)},
        {"aligned to the bottom", [](UIView& v) { return wrappedAlignedBottom(v); }, rect(0, 80, 300, 20)},
        {"pinned by a function",
         [](UIView& v) {
             // The function replaces the ready-made placements: a 10 × 10 view centred in 300 ×
             // 100 starts at (290 / 2, 90 / 2) = (145, 45).
             return wrapped(v, [](ConstraintMaker& make) {
                 make.center().equalToSuperview();
                 make.size().equalTo(10);
             });
         },
         rect(145, 45, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = UIView::create(uikit::CGRect{0, 0, 300, 100});
        const auto view = SizedView::create(uikit::CGSize{100, 20});
        const auto container = c.wrap(*view);
        EXPECT_FALSE(container->translatesAutoresizingMaskIntoConstraints());
        EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
        // ASSERT ends the whole test here, so the rows after a failing one do not run.
        ASSERT_EQ(view->superview(), container);
        root->addSubview(container);
        container->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
        root->layoutIfNeeded();
        EXPECT_EQ(frameOf(view), c.frame);
    }
}

}  // namespace
