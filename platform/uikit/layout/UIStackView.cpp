/*
 * Expresses a stack's arrangement as linear relations between the arranged views and the stack
 * itself, instead of setting frames. The setters and the subview hooks keep the ordered list, the
 * spacings and the options current, and arrangementChanged then asks for a layout rebuild. The
 * relations are gathered afresh in addArrangement, which skips hidden views and treats the
 * direction along the axis and the one across it separately.
 */
#include "platform/uikit/layout/UIStackView.h"

#include <algorithm>

#include "platform/uikit/layout/LayoutEngine.h"

namespace uikit {

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) { insertArrangedSubview(view, arranged_.size()); }

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view) return;
    if (view->superview().get() != this) addSubview(view);
    // Otherwise the view would be fixed at its frame, against the relations that are to place it.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto existing = std::find(arranged_.begin(), arranged_.end(), view);
    if (existing != arranged_.end()) {
        // A view already arranged is moved, keeping its custom spacing. Erasing it shifts the
        // later views down by one, so the index follows: moving A to 2 in A, B, C leaves B, C and
        // index 1, which gives B, A, C.
        const auto position = std::size_t(existing - arranged_.begin());
        arranged_.erase(existing);
        if (position < index) --index;
    }
    // An index past the end appends.
    arranged_.insert(arranged_.begin() + std::ptrdiff_t(std::min(index, arranged_.size())), view);
    arrangementChanged();
}

// The view leaves the arrangement but stays a subview of the stack.
void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
    const auto it = std::find(arranged_.begin(), arranged_.end(), view);
    if (it == arranged_.end()) return;
    customSpacing_.erase(view.get());
    arranged_.erase(it);
    arrangementChanged();
}

void UIStackView::setAxis(UILayoutAxis axis) {
    axis_ = axis;
    arrangementChanged();
}

void UIStackView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    arrangementChanged();
}

void UIStackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    arrangementChanged();
}

void UIStackView::setSpacing(CGFloat spacing) {
    spacing_ = spacing;
    arrangementChanged();
}

void UIStackView::setCustomSpacing(CGFloat spacing, const UIView& after) {
    customSpacing_[&after] = spacing;
    arrangementChanged();
}

CGFloat UIStackView::customSpacing(const UIView& after) const {
    const auto it = customSpacing_.find(&after);
    return it == customSpacing_.end() ? useDefaultSpacing : it->second;
}

// Keeps the arrangement from relating the stack to a view that has left it. The custom spacing
// goes too, as it is keyed by address and a later view could be allocated at the same one.
void UIStackView::willRemoveSubview(UIView& subview) {
    UIView::willRemoveSubview(subview);
    const auto it = std::find_if(arranged_.begin(), arranged_.end(), [&](const auto& view) { return view.get() == &subview; });
    if (it == arranged_.end()) return;
    customSpacing_.erase(&subview);
    arranged_.erase(it);
    arrangementChanged();
}

bool UIStackView::isArranged(const UIView& view) const {
    return std::any_of(arranged_.begin(), arranged_.end(), [&](const auto& arranged) { return arranged.get() == &view; });
}

void UIStackView::arrangementChanged() {
    // Relations are gathered during a rebuild, so a layout pass alone would keep using the old
    // ones.
    setNeedsLayoutRebuild();
    setNeedsLayout();
}

void UIStackView::subviewHiddenDidChange(UIView& subview) {
    // Hidden views get no relations, so hiding or showing one closes or opens its place in the
    // stack.
    if (isArranged(subview)) arrangementChanged();
}

void UIStackView::subviewIntrinsicSizeDidChange(UIView& subview) {
    // Proportions are taken from the intrinsic sizes when the arrangement is made.
    if (distribution_ == Distribution::fillProportionally && isArranged(subview)) arrangementChanged();
}

CGFloat UIStackView::spacingAfter(const UIView& view) const {
    const CGFloat custom = customSpacing(view);
    // A custom spacing replaces the stack's spacing rather than adding to it, and storing
    // useDefaultSpacing brings the stack's back.
    return custom == useDefaultSpacing ? spacing_ : custom;
}

UILayoutPriority UIStackView::subviewPriorityBias(const UIView& subview, UILayoutAxis axis) const {
    if (distribution_ != Distribution::fill || axis != axis_ || subview.isHidden()) return 0;
    // Earlier views hold their size a little more firmly, so a tie is settled by the last view.
    std::size_t index = 0, shown = 0;
    for (const auto& view : arranged_) {
        if (view->isHidden()) continue;
        if (view.get() == &subview) index = shown;
        ++shown;
    }
    // With three views shown the biases are 0.002, 0.001 and 0, small enough to settle ties
    // without outweighing a real difference in priority.
    return shown == 0 ? 0 : UILayoutPriority(0.001 * double(shown - 1 - index));
}

void UIStackView::addArrangement(std::vector<LayoutRelation>& relations) {
    using A = NSLayoutAttribute;
    using R = NSLayoutRelation;
    const bool horizontal = axis_ == UILayoutAxis::horizontal;
    const A start = horizontal ? A::left : A::top, end = horizontal ? A::right : A::bottom;
    const A length = horizontal ? A::width : A::height, middle = horizontal ? A::centerX : A::centerY;
    const A crossStart = horizontal ? A::top : A::left, crossEnd = horizontal ? A::bottom : A::right;
    const A crossLength = horizontal ? A::height : A::width, crossMiddle = horizontal ? A::centerY : A::centerX;
    // A term's coefficient defaults to 1, so a pair whose second term has -1 reads as first minus
    // second, compared with the constant.
    const auto relate = [&](std::vector<LayoutTerm> terms, R relation, CGFloat constant = 0,
                            UILayoutPriority priority = UILayoutPriorityRequired) {
        relations.push_back({std::move(terms), relation, constant, priority});
    };

    std::vector<UIView*> shown;
    for (const auto& view : arranged_)
        if (!view->isHidden()) shown.push_back(view.get());
    if (shown.empty()) {
        // With nothing shown the stack wishes to be empty in both directions, at a priority low
        // enough for stronger constraints to give it a size.
        relate({{this, length}}, R::equal, 0, UILayoutPriorityFittingSizeLevel);
        relate({{this, crossLength}}, R::equal, 0, UILayoutPriorityFittingSizeLevel);
        return;
    }

    // Along the axis: the first and last views at the ends, the others one after the other.
    relate({{shown.front(), start}, {this, start, -1}}, R::equal);
    relate({{shown.back(), end}, {this, end, -1}}, R::equal);
    const bool spreads = distribution_ == Distribution::equalSpacing || distribution_ == Distribution::equalCentering;
    CGFloat totalSpacing = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        UIView* previous = shown[i - 1];
        UIView* next = shown[i];
        const CGFloat gap = spacingAfter(*previous);
        totalSpacing += gap;
        // The gap is measured between neighbours that are shown, using the spacing of the earlier
        // one. It is exact unless the distribution spreads the views, where it is the least
        // distance and the relations below settle the rest.
        relate({{next, start}, {previous, end, -1}}, spreads ? R::greaterThanOrEqual : R::equal, gap);
        if (distribution_ == Distribution::fillEqually) relate({{next, length}, {shown.front(), length, -1}}, R::equal);
        // The first pair has no earlier one to match; its distance is the reference for the later
        // pairs.
        if (i < 2) continue;
        // Makes this gap equal the first one. Widths of 20, 30 and 50 in a stack 160 wide leave
        // 60, so both gaps are 30.
        if (distribution_ == Distribution::equalSpacing)
            relate({{next, start}, {previous, end, -1}, {shown[1], start, -1}, {shown[0], end}}, R::equal);
        // Equalises the distances between centres instead. For the same widths in 160 the outer
        // centres are at 10 and 135, so the middle one is at 72.5, with gaps of 37.5 and 22.5.
        if (distribution_ == Distribution::equalCentering)
            relate({{next, middle}, {previous, middle, -1}, {shown[1], middle, -1}, {shown[0], middle}}, R::equal);
    }
    if (distribution_ == Distribution::fillProportionally) {
        // Each view takes its intrinsic share of the length left after spacing; without intrinsic sizes the
        // stack fills as usual.
        std::vector<CGFloat> intrinsic;
        CGFloat total = 0;
        for (UIView* view : shown) {
            const CGSize size = view->intrinsicContentSize();
            // A negative size counts as zero, so it cannot reduce the total. If other views have a
            // size, such a view is asked to have no length.
            intrinsic.push_back(std::max<CGFloat>(0, horizontal ? size.width : size.height));
            total += intrinsic.back();
        }
        // Multiplying by the total avoids a division: total × length − intrinsic × stack length =
        // −intrinsic × spacing. Intrinsic widths of 30 and 60 with a spacing of 10 in a stack 190
        // wide share 180, giving 60 and 120. At one below required, the shares yield to required
        // constraints instead of conflicting with them.
        if (total > 0)
            for (std::size_t i = 0; i < shown.size(); ++i)
                relate({{shown[i], length, total}, {this, length, -intrinsic[i]}}, R::equal, -intrinsic[i] * totalSpacing,
                       UILayoutPriorityRequired - 1);
    }

    // Across the axis.
    for (UIView* view : shown) {
        // The baseline alignments are laid out by edges, like leading and trailing. In the cases
        // other than fill, the inequality keeps the view from reaching past the stack's opposite
        // edge.
        switch (alignment_) {
            case Alignment::fill:
                relate({{view, crossStart}, {this, crossStart, -1}}, R::equal);
                relate({{view, crossEnd}, {this, crossEnd, -1}}, R::equal);
                break;
            case Alignment::leading:
            case Alignment::firstBaseline:
                relate({{view, crossStart}, {this, crossStart, -1}}, R::equal);
                relate({{view, crossEnd}, {this, crossEnd, -1}}, R::lessThanOrEqual);
                break;
            case Alignment::center:
                relate({{view, crossMiddle}, {this, crossMiddle, -1}}, R::equal);
                // One edge is enough: the view is centred, so if it does not pass the start it
                // does not pass the end.
                relate({{view, crossStart}, {this, crossStart, -1}}, R::greaterThanOrEqual);
                break;
            case Alignment::trailing:
            case Alignment::lastBaseline:
                relate({{view, crossEnd}, {this, crossEnd, -1}}, R::equal);
                relate({{view, crossStart}, {this, crossStart, -1}}, R::greaterThanOrEqual);
                break;
        }
    }
    // Otherwise as large across as the largest view.
    if (alignment_ != Alignment::fill) relate({{this, crossLength}}, R::equal, 0, UILayoutPriorityFittingSizeLevel);
}

}  // namespace uikit
