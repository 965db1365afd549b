/*
 * Resolves the services from the container, builds the view model from them and gives it to a new
 * controller. The result pairs that controller with the same view model seen as
 * CatalogModuleProtocol, so the flow listens to the object that drives the screen.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"

ConfiguredModule<CatalogViewController, CatalogModuleProtocol> CatalogConfigurator::configure() {
    const auto controller = CatalogViewController::create();
    const auto viewModel = CatalogViewModel::create(resolveDependencies());
    // Has to happen before the view loads, because viewDidLoad stops the program when there is no
    // view model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

CatalogViewModel::Dependencies CatalogConfigurator::resolveDependencies() {
    return {.catalogAPI = DependencyProvider::resolve<halden::CategoriesAPIGateway>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .promotionDS = DependencyProvider::resolve<PromotionPaginationDataSource>(),
            .globalSettings = DependencyProvider::resolve<GlobalSettingsService>()};
}
