#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewModel.h"

ConfiguredModule<UIKItInputFieldsViewController, UIKItInputFieldsModuleProtocol>
UIKItInputFieldsConfigurator::configure() {
    const auto controller = UIKItInputFieldsViewController::create();
    const auto viewModel = UIKItInputFieldsViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
