/*
 * Builds table cells and section header/footer views that hand their layout and measuring to one
 * content view. That view is created in the constructor but joined to its parent lazily, by the
 * first contentView() call after shared ownership begins. Layout and fitting both go through that
 * accessor, so either can trigger the joining.
 */
#include "platform/uikit/lists/UITableViewCell.h"

namespace uikit {

UITableViewCell::UITableViewCell(CellStyle style, const std::optional<std::string>& reuseIdentifier)
    : ListReusableView(CGRect{0, 0, 320, 44}), style_(style), contentView_(UIView::create(bounds())) {
    setReuseIdentifier(reuseIdentifier.value_or(""));
}

const std::shared_ptr<UIView>& UITableViewCell::contentView() {
    // In a constructor weak_from_this() is still expired, so the view is returned unattached and a
    // later call inserts it, at index 0 behind subviews added earlier.
    if (!contentView_->superview() && !weak_from_this().expired()) insertSubview(contentView_, 0);
    return contentView_;
}

// Requests a redraw even when the state is unchanged; `animated` has no effect here.
void UITableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    setNeedsDisplay();
}

void UITableViewCell::layoutSubviews() { contentView()->setFrame(bounds()); }

CGSize UITableViewCell::systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
    return contentView()->systemLayoutSizeFitting(target, horizontal, vertical);
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView(const std::optional<std::string>& reuseIdentifier)
    : contentView_(UIView::create()) {
    setReuseIdentifier(reuseIdentifier.value_or(""));
}

const std::shared_ptr<UIView>& UITableViewHeaderFooterView::contentView() {
    if (!contentView_->superview() && !weak_from_this().expired()) insertSubview(contentView_, 0);
    return contentView_;
}

void UITableViewHeaderFooterView::layoutSubviews() { contentView()->setFrame(bounds()); }

CGSize UITableViewHeaderFooterView::systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal,
                                                            UILayoutPriority vertical) {
    return contentView()->systemLayoutSizeFitting(target, horizontal, vertical);
}

}  // namespace uikit
