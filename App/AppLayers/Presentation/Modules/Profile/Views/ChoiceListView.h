#pragma once

#include <memory>
#include <optional>

#include <string>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/SelectionView/SelectionView.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UIScrollView.h"

// The body of the contract and region choices: the header over a scrolling single-choice list, and the red
// apply button fixed 20 points above the bottom of the safe area.
class ChoiceListView : public uikit::UIView {
public:
    static constexpr uikit::CGFloat buttonHeight = 48;
    static constexpr uikit::CGFloat inset = 20;
    // Room below the last row, so that it can scroll clear of the button.
    static constexpr uikit::CGFloat listBottomInset = 88;

    static std::shared_ptr<ChoiceListView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    // The header's top edge, which moves the header while the list scrolls; set by setupConstraints().
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<SelectionView>& selectionView() const { return selectionView_; }
    const std::shared_ptr<CommonButton>& btnApply() const { return btnApply_; }

    // Makes the header's back button pop `controller`, lets the header follow the list and the apply button end
    // editing in the list when it starts loading.
    void setupFor(const std::shared_ptr<uikit::UIViewController>& controller);
    // The header's text title; main thread.
    rx::Binder<std::string> titleBinder();
    // The apply button's title in the normal state; main thread.
    rx::Binder<std::string> applyTitleBinder();

protected:
    explicit ChoiceListView(uikit::CGRect frame);
    // Builds the tree; every create() runs it once the view is owned.
    void build();
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIScrollView> scrollView_ = uikit::UIScrollView::create();
    std::shared_ptr<SelectionView> selectionView_ = SelectionView::create();
    std::shared_ptr<CommonButton> btnApply_;
};
