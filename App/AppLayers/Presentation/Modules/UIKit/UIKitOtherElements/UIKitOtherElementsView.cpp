#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsView.h"

#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

std::shared_ptr<UIKitOtherElementsView> UIKitOtherElementsView::create(CGRect frame) {
    std::shared_ptr<UIKitOtherElementsView> view(new UIKitOtherElementsView(frame));
    view->setupComponents();
    return view;
}

RangeSliderFilterView::Model UIKitOtherElementsView::sampleRange() {
    return {.minValue = 10580, .maxValue = 25800};
}

void UIKitOtherElementsView::setupComponents() {
    tabView_->configure({"Самовывоз", "На адрес"});
    tabView_->setHeight(tabHeight);
    label_->setText("Новинка");
    label_->setBgColor(UIColor::red());
    dropDown_->input.items.accept({"", "Элемент1", "Элемент2"});
    sliderFilterItem_->setModel(sampleRange());

    // The badge sits in a row of its own, pinned left, top and bottom only, so it keeps the width of its text.
    const auto labelRow = UIView::create();
    setupPage({tabView_, dropDown_, sliderFilterItem_, transactionView_, labelRow});
    labelRow->addSubview(label_);
    label_->makeConstraints([](ConstraintMaker& make) { make.left().top().bottom().equalToSuperview(); });
}
