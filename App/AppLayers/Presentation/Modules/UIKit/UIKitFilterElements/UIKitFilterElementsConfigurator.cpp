/*
 * Names the three types of the filter elements demo and returns the controller and module that the
 * shared showcase template builds from them.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewModel.h"

ConfiguredModule<UIKitFilterElementsViewController, UIKitFilterElementsModuleProtocol> UIKitFilterElementsConfigurator::configure() {
    return configureShowcaseDemo<UIKitFilterElementsViewController, UIKitFilterElementsViewModel, UIKitFilterElementsModuleProtocol>();
}
