#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewModel.h"

ConfiguredModule<UIKitButtonsViewController, UIKitButtonsModuleProtocol> UIKitButtonsConfigurator::configure() {
    const auto controller = UIKitButtonsViewController::create();
    const auto viewModel = UIKitButtonsViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
