/*
 * Picks the controller, view model and module protocol types of the other elements demo and leaves
 * the assembly to configureShowcaseDemo.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewModel.h"

ConfiguredModule<UIKitOtherElementsViewController, UIKitOtherElementsModuleProtocol> UIKitOtherElementsConfigurator::configure() {
    return configureShowcaseDemo<UIKitOtherElementsViewController, UIKitOtherElementsViewModel, UIKitOtherElementsModuleProtocol>();
}
