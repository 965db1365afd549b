/*
 * Assembles the showcase root from its controller and its view model. The caller gets the view
 * model as `UIKitModuleProtocol`, which offers the outputs to follow but not the controller's
 * commands.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitConfigurator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<UIKitViewController, UIKitModuleProtocol> UIKitConfigurator::configure() {
    const auto controller = UIKitViewController::create();
    const auto viewModel = UIKitViewModel::create(resolveDependencies());
    // Must come before the view loads, because `viewDidLoad` reads the commands from the view
    // model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

UIKitViewModel::Dependencies UIKitConfigurator::resolveDependencies() {
    return {.localization = DependencyProvider::resolve<LocalizationService>()};
}
