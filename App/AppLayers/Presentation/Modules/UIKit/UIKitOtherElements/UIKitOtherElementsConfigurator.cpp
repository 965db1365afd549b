#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewModel.h"

ConfiguredModule<UIKitOtherElementsViewController, UIKitOtherElementsModuleProtocol>
UIKitOtherElementsConfigurator::configure() {
    const auto controller = UIKitOtherElementsViewController::create();
    const auto viewModel = UIKitOtherElementsViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
