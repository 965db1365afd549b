/*
 * Leaves the building to the shared showcase template and only names the controller, view model
 * and module protocol it works with.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewModel.h"

ConfiguredModule<UIKitButtonsViewController, UIKitButtonsModuleProtocol> UIKitButtonsConfigurator::configure() {
    return configureShowcaseDemo<UIKitButtonsViewController, UIKitButtonsViewModel, UIKitButtonsModuleProtocol>();
}
