#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The order history: the header over a scrolling stack of order blocks.
class OrderHistoryView : public uikit::UIView {
public:
    static std::shared_ptr<OrderHistoryView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UIScrollView>& svContent() const { return svContent_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    // The header's top edge, which the header moves as the blocks scroll.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }

protected:
    explicit OrderHistoryView(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIScrollView> svContent_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::optional<uikit::Constraint> headerTop_;
};
