#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewModel.h"

ConfiguredModule<UIKitFilterElementsViewController, UIKitFilterElementsModuleProtocol>
UIKitFilterElementsConfigurator::configure() {
    const auto controller = UIKitFilterElementsViewController::create();
    const auto viewModel = UIKitFilterElementsViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
