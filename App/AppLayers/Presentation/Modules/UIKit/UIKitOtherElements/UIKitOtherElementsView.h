/*
 * Declares the page that holds the five components and exposes them for reading. Its factory
 * constructs the view and then runs setupComponents, which loads the samples and lays out the
 * page. The transaction card gets no content there; the controller supplies its model.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"
#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionView.h"

// One each of five display components with fixed sample content: tabs, a drop-down, a range filter, a transaction
// card and a badge that keeps its own width at the left of its row.
class UIKitOtherElementsView final : public ShowcasePageView {
public:
    static constexpr uikit::CGFloat tabHeight = 48;

    static std::shared_ptr<UIKitOtherElementsView> create(uikit::CGRect frame = {});

    // The slider's thumbs start at these two bounds, 10580 and 25800, while its minimum relay
    // still holds no value.
    static RangeSliderFilterView::Model sampleRange();

    const std::shared_ptr<TabSegmentView>& tabView() const { return tabView_; }
    const std::shared_ptr<DropDownView>& dropDown() const { return dropDown_; }
    const std::shared_ptr<RangeSliderFilterView>& sliderFilterItem() const { return sliderFilterItem_; }
    const std::shared_ptr<TransactionView>& transactionView() const { return transactionView_; }
    const std::shared_ptr<LabelView>& label() const { return label_; }

protected:
    using ShowcasePageView::ShowcasePageView;

private:
    // Adds the badge to its row before constraining it, because equalToSuperview needs a superview
    // to refer to.
    void setupComponents();

    // The components are created here, before the factory calls setupComponents, which places all
    // five.
    std::shared_ptr<TabSegmentView> tabView_ = TabSegmentView::create();
    std::shared_ptr<DropDownView> dropDown_ = DropDownView::create();
    std::shared_ptr<RangeSliderFilterView> sliderFilterItem_ = RangeSliderFilterView::create();
    std::shared_ptr<TransactionView> transactionView_ = TransactionView::create();
    std::shared_ptr<LabelView> label_ = LabelView::create();
};
