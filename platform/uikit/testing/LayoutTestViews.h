/*
 * Supplies views whose sizes follow from numbers a test sets, so that expected frames can be
 * worked out by hand. The wrapping view reports one long line until layout gives it a width, then
 * the height its text needs at that width. The cell template pins such a view inside the content
 * view of the cell type it extends and counts how often the cell is asked to size itself. Changing
 * a size or length invalidates the intrinsic size, so layout knows to ask again.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

namespace uikit::testing {

// A view with a fixed intrinsic size, as a measured label or image would have.
class SizedView : public UIView {
public:
    static std::shared_ptr<SizedView> create(CGSize size = {UIView::noIntrinsicMetric, UIView::noIntrinsicMetric}) {
        // Plain new, because make_shared cannot reach the protected constructor.
        return std::shared_ptr<SizedView>(new SizedView(size));
    }

    CGSize intrinsicContentSize() const override { return size_; }
    void setSize(CGSize size) {
        size_ = size;
        invalidateIntrinsicContentSize();
    }

protected:
    explicit SizedView(CGSize size = {UIView::noIntrinsicMetric, UIView::noIntrinsicMetric}) : size_(size) {}

private:
    CGSize size_;
};

// Wrapping text: `length` points of one line, broken into lines 20 points high at the width it is given.
class WrappingView : public UIView {
public:
    static std::shared_ptr<WrappingView> create(CGFloat length) {
        return std::shared_ptr<WrappingView>(new WrappingView(length));
    }

    CGSize intrinsicContentSize() const override {
        // Before layout has given a width there is nothing to divide by, so the text counts as one
        // line. Later, a length of 250 at a width of 100 takes ceil(2.5) = 3 lines: 100 by 60
        // points.
        if (width_ <= 0) return {length_, lineHeight};
        return {std::min(length_, width_), std::ceil(length_ / width_) * lineHeight};
    }
    bool hasIntrinsicHeightForWidth() const override { return true; }
    void layoutWidthDidChange(CGFloat width) override { width_ = width; }
    void setLength(CGFloat length) {
        length_ = length;
        invalidateIntrinsicContentSize();
    }

    static constexpr CGFloat lineHeight = 20;

protected:
    explicit WrappingView(CGFloat length) : length_(length) {}

private:
    CGFloat length_;
    CGFloat width_ = 0;
};

// A list cell showing wrapping text `inset` points inside its content view, that counts its measurements.
template <typename Cell, int inset = 8>
class WrappingTextCell : public Cell {
public:
    template <class... Args>
    static std::shared_ptr<WrappingTextCell> create(Args&&... args) {
        return std::shared_ptr<WrappingTextCell>(new WrappingTextCell(std::forward<Args>(args)...));
    }

    void setLength(CGFloat length) {
        // The text view and its constraints are made on the first call only, so a reused cell
        // changes its length without gaining a second text view.
        if (!text) {
            text = WrappingView::create(length);
            this->contentView()->addSubview(text);
            text->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(inset); });
        }
        text->setLength(length);
    }
    CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) override {
        ++measured;
        return Cell::systemLayoutSizeFitting(target, horizontal, vertical);
    }

    std::shared_ptr<WrappingView> text;
    // Shared by all cells of one instantiation and kept from test to test, so a test has to reset
    // it or compare with an earlier reading.
    static inline int measured = 0;

protected:
    using Cell::Cell;
};

inline std::string frameOf(const std::shared_ptr<UIView>& view) { return toString(view->frame()); }
inline std::string rect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return toString(CGRect{x, y, width, height});
}

}  // namespace uikit::testing
