/*
 * Wires the input fields demo by naming its controller, view model and module interface to the
 * shared configureShowcaseDemo(), which makes a new pair on each call.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsConfigurator.h"

#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewModel.h"

ConfiguredModule<UIKItInputFieldsViewController, UIKItInputFieldsModuleProtocol> UIKItInputFieldsConfigurator::configure() {
    return configureShowcaseDemo<UIKItInputFieldsViewController, UIKItInputFieldsViewModel, UIKItInputFieldsModuleProtocol>();
}
