/*
 * Builds one level of the category tree by joining a controller to a view model made from resolved
 * services. The view model is also returned as the module through which the flow feeds it.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"

ConfiguredModule<SubCategoriesViewController, SubCategoriesModuleProtocol> SubCategoriesConfigurator::configure() {
    const auto controller = SubCategoriesViewController::create();
    const auto viewModel = SubCategoriesViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

// Kept apart from `configure()` and public, so a view model can be created with the same services
// but without a screen.
SubCategoriesViewModel::Dependencies SubCategoriesConfigurator::resolveDependencies() {
    return {.categoriesApi = DependencyProvider::resolve<halden::CategoriesAPIGateway>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
