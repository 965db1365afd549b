/*
 * Keeps a strip of equal tabs in step with one index. A tap stores its tab's index and calls
 * `updateSelection`, which recolours the tabs and then publishes the index, so subscribers find
 * them already redrawn. `configure` builds the tabs anew from the stored index but publishes
 * nothing.
 */
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"

#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

using uikit::ConstraintMaker;

std::shared_ptr<TabSegmentView> TabSegmentView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<TabSegmentView>(new TabSegmentView(frame));
    view->setupViews();
    return view;
}

void TabSegmentView::setupViews() {
    wrapView_ = wrapped(*stvContent_, uikit::UIEdgeInsets{3, 4, 3, 4});
    wrapView_->setBackgroundColor(UIConfig::shared().colors.blue.blue_F1F7FD);
    wrapView_->layer().setCornerRadius(4);
    addSubview(wrapView_);
    wrapView_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // The wrapper fills this view, so its height constraint sets the height of the whole
        // strip. It is kept for `setHeight` to change in place; at 48 the tabs get 48 - 3 - 3 = 42
        // points.
        wrapHeight_ = make.height().equalTo(height_).constraint();
    });
    stvContent_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContent_->setSpacing(11);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fillEqually);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
}

void TabSegmentView::setHeight(uikit::CGFloat height) {
    height_ = height;
    for (const auto& constraint : wrapHeight_.layoutConstraints()) constraint->setConstant(height);
}

void TabSegmentView::configure(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    removeAllSubviews(*stvContent_);
    // The subscriptions live in this view's own `bag_`, so a strong pointer in them would keep the
    // view alive forever.
    const auto weak = weakAs<TabSegmentView>();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const auto item = TabSegmentItemView::create();
        item->setTitle(tabs_[i]);
        item->btnTab()->setTitle(tabs_[i], uikit::UIButton::State::normal);
        // The index survives a change of tabs. If it lies beyond the new ones, no tab is drawn
        // selected.
        item->setIsSelected(int(i) == selectedIndex_);
        item->updateAppearance();
        item->tap()
            .map([index = int(i)](const rx::Unit&) { return index; })
            .subscribe([weak](int index) {
                if (const auto view = weak.lock()) {
                    view->selectedIndex_ = index;
                    view->updateSelection();
                }
            })
            .disposed(bag_);
        stvContent_->addArrangedSubview(item);
    }
}

void TabSegmentView::updateSelection() {
    // A tab's position here is its index, because `configure` clears the stack and adds the tabs
    // in order. With two tabs and index 4 both are deselected, and 4 is still published.
    const auto& subviews = stvContent_->subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        const auto item = std::dynamic_pointer_cast<TabSegmentItemView>(subviews[i]);
        if (!item) continue;
        item->setIsSelected(int(i) == selectedIndex_);
        item->updateAppearance();
    }
    selectedIndexRelay_.accept(selectedIndex_);
}
