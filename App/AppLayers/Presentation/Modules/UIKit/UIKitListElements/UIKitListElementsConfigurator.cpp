#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModel.h"

ConfiguredModule<UIKitListElementsViewController, UIKitListElementsModuleProtocol>
UIKitListElementsConfigurator::configure() {
    const auto controller = UIKitListElementsViewController::create();
    const auto viewModel = UIKitListElementsViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
