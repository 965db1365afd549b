#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/uikit/views/UIView.h"

namespace uikit {

// Lines up its arranged subviews along an axis through constraints. Arranged views are subviews too, placed by
// constraints; a view that leaves the stack view's subviews also leaves the arranged ones, while removing it
// from the arranged ones keeps it a subview. Hidden arranged views take no space. Unless constrained
// otherwise, the stack takes the size of its content.
//
// Along the axis, fill lets the arranged views keep their sizes where they can (on a tie the last one
// stretches or shrinks); fillEqually makes them equal; fillProportionally sizes them in proportion to their
// intrinsic sizes; equalSpacing and equalCentering keep the views' sizes and make the gaps, or the distances
// between centres, equal, never closer than the spacing. Across it, baseline alignments align the top
// (first) or bottom (last) edges.
class UIStackView : public UIView {
public:
    enum class Alignment { fill, leading, top = leading, firstBaseline, center, trailing, bottom = trailing, lastBaseline };
    enum class Distribution { fill, fillEqually, fillProportionally, equalSpacing, equalCentering };
    static constexpr CGFloat useDefaultSpacing = -1;

    static std::shared_ptr<UIStackView> create() { return std::shared_ptr<UIStackView>(new UIStackView()); }

    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
    void addArrangedSubview(const std::shared_ptr<UIView>& view);
    void insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void removeArrangedSubview(const std::shared_ptr<UIView>& view);

    UILayoutAxis axis() const { return axis_; }
    void setAxis(UILayoutAxis axis);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    CGFloat spacing() const { return spacing_; }
    void setSpacing(CGFloat spacing);
    // Spacing after one arranged view in place of `spacing`; useDefaultSpacing when none is set.
    void setCustomSpacing(CGFloat spacing, const UIView& after);
    CGFloat customSpacing(const UIView& after) const;

protected:
    UIStackView() = default;

    void willRemoveSubview(UIView& subview) override;
    void addArrangement(std::vector<LayoutRelation>& relations) override;
    UILayoutPriority subviewPriorityBias(const UIView& subview, UILayoutAxis axis) const override;
    void subviewHiddenDidChange(UIView& subview) override;
    void subviewIntrinsicSizeDidChange(UIView& subview) override;

private:
    bool isArranged(const UIView& view) const;
    void arrangementChanged();
    CGFloat spacingAfter(const UIView& view) const;

    std::vector<std::shared_ptr<UIView>> arranged_;
    std::map<const UIView*, CGFloat> customSpacing_;
    UILayoutAxis axis_ = UILayoutAxis::horizontal;
    Alignment alignment_ = Alignment::fill;
    Distribution distribution_ = Distribution::fill;
    CGFloat spacing_ = 0;
};

}  // namespace uikit
