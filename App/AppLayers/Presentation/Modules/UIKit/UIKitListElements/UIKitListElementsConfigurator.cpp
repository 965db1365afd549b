/*
 * Picks the controller, view model and module protocol types of the list demo and leaves the
 * assembly to configureShowcaseDemo.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModel.h"

ConfiguredModule<UIKitListElementsViewController, UIKitListElementsModuleProtocol> UIKitListElementsConfigurator::configure() {
    return configureShowcaseDemo<UIKitListElementsViewController, UIKitListElementsViewModel, UIKitListElementsModuleProtocol>();
}
