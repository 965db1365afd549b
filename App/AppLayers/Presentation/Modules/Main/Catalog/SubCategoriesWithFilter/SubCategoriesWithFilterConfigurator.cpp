/*
 * Builds the filtered sub-categories screen: it resolves the gateway, starts the view model with
 * empty inputs and returns it beside the controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterConfigurator.h"

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModel.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"

ConfiguredModule<SubCategoriesWithFilterViewController, SubCategoriesWithFilterModuleProtocol>
SubCategoriesWithFilterConfigurator::configure() {
    const auto controller = SubCategoriesWithFilterViewController::create();
    const auto viewModel = SubCategoriesWithFilterViewModel::create(
        {.categoriesApi = DependencyProvider::resolve<halden::CategoriesAPIGateway>()},
        SubCategoriesWithFilterViewModel::ModuleInput{});
    // Has to happen before the screen is shown, since viewDidLoad requires a view model. The same
    // object is returned as the module, so what the flow feeds in reaches this controller.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
