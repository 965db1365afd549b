#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The page the showcase's screens are laid out on: on a white view, a scroll view from 20 points under the safe
// area's top down to its bottom holds a vertical stack of the page's components, 25 points in from each side.
// The page scrolls when its components are taller than the screen.
class ShowcasePageView : public uikit::UIView {
public:
    static constexpr uikit::CGFloat stackSpacing = 10;

    const std::shared_ptr<uikit::UIScrollView>& testUIElementsSV() const { return testUIElementsSV_; }
    const std::shared_ptr<uikit::UIStackView>& stackView() const { return stackView_; }

protected:
    explicit ShowcasePageView(uikit::CGRect frame);
    // The page's look and constraints with `components` in the stack, top to bottom; once, from create().
    void setupPage(const std::vector<std::shared_ptr<uikit::UIView>>& components);

private:
    std::shared_ptr<uikit::UIScrollView> testUIElementsSV_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIStackView> stackView_ = uikit::UIStackView::create();
};
