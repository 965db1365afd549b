#pragma once

#include <optional>

#include "platform/uikit/controls/UIControl.h"

namespace uikit {

// A row of page dots; a tap on the left or right half moves one page back or forward and sends valueChanged.
class UIPageControl : public UIControl {
public:
    static std::shared_ptr<UIPageControl> create() { return std::shared_ptr<UIPageControl>(new UIPageControl()); }

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Kept within the pages.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; setNeedsDisplay(); }
    const std::optional<UIColor>& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(std::optional<UIColor> color) { pageTint_ = color; setNeedsDisplay(); }
    const std::optional<UIColor>& currentPageIndicatorTintColor() const { return currentPageTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) { currentPageTint_ = color; setNeedsDisplay(); }

    // A centred row of 7-point dots 16 points apart, the current one in its own tint; nothing for a single
    // page when it hides then.
    void draw(CGContext& context, CGRect rect) const override;
    // One dot pitch per page, and the platform's height of the dots' row, so that a stack gives it room.
    CGSize intrinsicContentSize() const override;

protected:
    UIPageControl() = default;

    void didTapInside(CGPoint location) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<UIColor> pageTint_;
    std::optional<UIColor> currentPageTint_;
};

}  // namespace uikit
