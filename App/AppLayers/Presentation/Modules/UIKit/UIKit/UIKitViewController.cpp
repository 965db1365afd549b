/*
 * Turns taps on the root page into view model commands. Once the base class has done its own
 * loading, `viewDidLoad` sets the title and connects errors and buttons. From the command relays
 * the view model passes each tap on to its module outputs.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewController.h"

#include "platform/uikit/controls/Streams.h"

std::shared_ptr<UIKitViewController> UIKitViewController::create() {
    return std::shared_ptr<UIKitViewController>(new UIKitViewController());
}

UIKitViewController::~UIKitViewController() {
    logRelease("UIKitViewController");
}

void UIKitViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    setTitle("UIKit");
    hideBackButtonTitle();
    bindError();
    // Needs the view model to be set already, which the configurator does before it returns the
    // controller.
    bindCommands(viewModel()->commands());
}

// Pairs each button with one command. The names do not always match, as with `btnPromotionFlow`
// and `promotionList`, so go by the pairs here. `bag_` holds the subscriptions.
void UIKitViewController::bindCommands(const UIKitViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnInputs()).bind(commands.inputFields).disposed(bag_);
    uikit::tap(view.btnButtons()).bind(commands.buttons).disposed(bag_);
    uikit::tap(view.btnListElements()).bind(commands.listElements).disposed(bag_);
    uikit::tap(view.btnProductsList()).bind(commands.ProductsList).disposed(bag_);
    uikit::tap(view.btnOtherElements()).bind(commands.otherElements).disposed(bag_);
    uikit::tap(view.btnPreorderFlow()).bind(commands.preorderFlow).disposed(bag_);
    uikit::tap(view.btnPromotionFlow()).bind(commands.promotionList).disposed(bag_);
    uikit::tap(view.btnFilterElements()).bind(commands.filterElements).disposed(bag_);
    uikit::tap(view.btnUserFilters()).bind(commands.userFilters).disposed(bag_);
}
