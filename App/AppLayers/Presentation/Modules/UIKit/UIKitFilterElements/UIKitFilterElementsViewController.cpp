/*
 * Feeds the rows published by the view model into the filter container and logs one line for each
 * action the container emits. Both subscriptions are made once the view has loaded and are kept in
 * the bag, while the text of the line comes from a static function that needs no controller.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewController.h"

#include <sstream>

#include "platform/core/Log.h"

std::shared_ptr<UIKitFilterElementsViewController> UIKitFilterElementsViewController::create() {
    return std::shared_ptr<UIKitFilterElementsViewController>(new UIKitFilterElementsViewController());
}

UIKitFilterElementsViewController::~UIKitFilterElementsViewController() {
    logRelease("UIKitFilterElementsViewController");
}

void UIKitFilterElementsViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    hideBackButtonTitle();
    bindViewModel(viewModel()->bindings());
    bindActions();
}

void UIKitFilterElementsViewController::bindViewModel(const UIKitFilterElementsViewModelProtocol::Bindings& bindings) {
    bindError();
    // compactMap drops the initial nullopt, so the container stays untouched until a list arrives;
    // a list that is present but empty still goes through.
    bindings.items.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<FilterContainerView::ModelItem>>(
            customView()->filterView(),
            [](FilterContainerView& filter, const std::vector<FilterContainerView::ModelItem>& items) {
                filter.setItems(items);
                filter.reloadItems();
            }))
        .disposed(bag_);
}

void UIKitFilterElementsViewController::bindActions() {
    customView()->filterView()->action()
        .subscribe([](const FilterContainerView::Action& action) { platform::log(actionLine(action)); })
        .disposed(bag_);
}

std::string UIKitFilterElementsViewController::actionLine(const FilterContainerView::Action& action) {
    std::ostringstream line;
    line << action.modelId << ", " << FilterContainerModel::rawValue(action.type) << ", [";
    // The separator goes before each value but the first: b1 and b2 give [b1, b2], and no values
    // give [].
    for (std::size_t i = 0; i < action.values.size(); ++i) line << (i ? ", " : "") << action.values[i].id;
    line << "], " << action.minValue.value_or(0) << ", " << action.maxValue.value_or(0);
    return line.str();
}
