/*
 * Connects the list demo's view with its view model in both directions once the view has loaded.
 * Sample rows flow from two relays into the components, and the chosen radio index flows back
 * through the selectedIndex command.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewController.h"

std::shared_ptr<UIKitListElementsViewController> UIKitListElementsViewController::create() {
    return std::shared_ptr<UIKitListElementsViewController>(new UIKitListElementsViewController());
}

UIKitListElementsViewController::~UIKitListElementsViewController() {
    logRelease("UIKitListElementsViewController");
}

void UIKitListElementsViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    hideBackButtonTitle();
    bindViewModel(viewModel()->bindings());
    bindCommands(viewModel()->commands().selectedIndex);
}

void UIKitListElementsViewController::bindViewModel(const UIKitListElementsViewModelProtocol::Bindings& bindings) {
    bindError();
    const auto& view = *customView();
    // The view model fills this relay in its factory, and a behavior relay replays its latest
    // value to a new subscriber, so the rows arrive without a further publish.
    bindings.radioGroupFakeData.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<RadioGroupView::Item>>(
            view.radioGroup(),
            [](RadioGroupView& group, const std::vector<RadioGroupView::Item>& items) { group.setItems(items); }))
        .disposed(bag_);
    bindings.checkBoxFakeData.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<ListCheckBoxView::Item>>(
            view.checkBoxList(),
            [](ListCheckBoxView& list, const std::vector<ListCheckBoxView::Item>& items) { list.setItems(items); }))
        .disposed(bag_);
}

void UIKitListElementsViewController::bindCommands(const rx::PublishRelay<int>& selectedIndex) {
    // Each index the group emits is forwarded unchanged to the command, whose subscriber in the
    // view model logs it.
    customView()->radioGroup()->selectedIndex().bind(selectedIndex).disposed(bag_);
}
