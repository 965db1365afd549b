#pragma once

#include <memory>

#include "platform/uikit/lists/ListReusableView.h"

namespace uikit {

// A supplementary view of a collection (a section header or footer, for instance).
class UICollectionReusableView : public ListReusableView {
public:
    static std::shared_ptr<UICollectionReusableView> create(CGRect frame = {}) {
        return std::shared_ptr<UICollectionReusableView>(new UICollectionReusableView(frame));
    }

protected:
    explicit UICollectionReusableView(CGRect frame = {}) : ListReusableView(frame) {}
};

// An item of a collection. What it shows goes into its content view, which fills the cell.
class UICollectionViewCell : public UICollectionReusableView {
public:
    static std::shared_ptr<UICollectionViewCell> create(CGRect frame = {}) {
        return std::shared_ptr<UICollectionViewCell>(new UICollectionViewCell(frame));
    }

    // Joins the cell as its subview once the cell is owned by a std::shared_ptr.
    const std::shared_ptr<UIView>& contentView();
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; setNeedsDisplay(); }

    void layoutSubviews() override;
    // The content view's fitting size: what the cell shows decides its size.
    using UIView::systemLayoutSizeFitting;
    CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) override;

protected:
    explicit UICollectionViewCell(CGRect frame = {});

    void didMoveToSuperview() override { contentView(); }

private:
    std::shared_ptr<UIView> contentView_;
    bool selected_ = false;
};

}  // namespace uikit
