#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The filter container alone, edge to edge in the safe area. The scroll and stack views of the showcase page are
// made but not laid out.
class UIKitFilterElementsView final : public uikit::UIView {
public:
    static std::shared_ptr<UIKitFilterElementsView> create(uikit::CGRect frame = {});

    const std::shared_ptr<FilterContainerView>& filterView() const { return filterView_; }
    const std::shared_ptr<uikit::UIScrollView>& testUIElementsSV() const { return testUIElementsSV_; }
    const std::shared_ptr<uikit::UIStackView>& stackView() const { return stackView_; }

protected:
    explicit UIKitFilterElementsView(uikit::CGRect frame) : UIView(frame) {}

private:
    void setupViews();

    std::shared_ptr<FilterContainerView> filterView_ = FilterContainerView::create();
    std::shared_ptr<uikit::UIScrollView> testUIElementsSV_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIStackView> stackView_ = uikit::UIStackView::create();
};
