/*
 * Keeps the ordered list of views to be stacked, along with the axis, alignment, distribution and
 * spacing. Arranged views are also subviews: inserting adds them as such, and willRemoveSubview
 * takes a departing one off the list. Each change to the list or the settings asks for a new
 * layout.
 */
#include "platform/uikit/UIStackView.h"

#include <algorithm>

namespace uikit {

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) { insertArrangedSubview(view, arranged_.size()); }

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view) return;
    if (view->superview().get() != this) addSubview(view);
    const auto existing = std::find(arranged_.begin(), arranged_.end(), view);
    if (existing != arranged_.end()) {
        const auto position = std::size_t(existing - arranged_.begin());
        arranged_.erase(existing);
        // Erasing an earlier entry shifts the rest down. Moving A to index 2 in A, B, C lowers the
        // index to 1 and gives B, A, C, so A still lands before C.
        if (position < index) --index;
    }
    // An index past the end appends.
    arranged_.insert(arranged_.begin() + std::ptrdiff_t(std::min(index, arranged_.size())), view);
    setNeedsLayout();
}

// Takes the view out of the arrangement only; it stays a subview.
void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
    const auto it = std::find(arranged_.begin(), arranged_.end(), view);
    if (it == arranged_.end()) return;
    // Spacing is keyed by address, so a stale entry could pass to a later view created at the same
    // one.
    customSpacing_.erase(view.get());
    arranged_.erase(it);
    setNeedsLayout();
}

void UIStackView::setAxis(UILayoutAxis axis) {
    axis_ = axis;
    setNeedsLayout();
}

void UIStackView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    setNeedsLayout();
}

void UIStackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    setNeedsLayout();
}

void UIStackView::setSpacing(CGFloat spacing) {
    spacing_ = spacing;
    setNeedsLayout();
}

void UIStackView::setCustomSpacing(CGFloat spacing, const UIView& after) {
    customSpacing_[&after] = spacing;
    setNeedsLayout();
}

CGFloat UIStackView::customSpacing(const UIView& after) const {
    const auto it = customSpacing_.find(&after);
    return it == customSpacing_.end() ? useDefaultSpacing : it->second;
}

void UIStackView::willRemoveSubview(UIView& subview) {
    UIView::willRemoveSubview(subview);
    const auto it = std::find_if(arranged_.begin(), arranged_.end(), [&](const auto& view) { return view.get() == &subview; });
    if (it == arranged_.end()) return;
    customSpacing_.erase(&subview);
    arranged_.erase(it);
    setNeedsLayout();
}

}  // namespace uikit
