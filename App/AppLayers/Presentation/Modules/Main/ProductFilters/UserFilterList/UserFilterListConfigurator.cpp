/*
 * Assembles the saved set list from a controller and a view model whose services come from the
 * dependency provider.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"

#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<UserFilterListViewController, UserFilterListModuleProtocol> UserFilterListConfigurator::configure() {
    const auto controller = UserFilterListViewController::create();
    const auto viewModel = UserFilterListViewModel::create(resolveDependencies());
    // The controller has to get its view model before its view loads. It also owns it, so the
    // module returned below lives at least as long as the screen.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

UserFilterListViewModel::Dependencies UserFilterListConfigurator::resolveDependencies() {
    return {.fitlersFetcher = DependencyProvider::resolve<UserFilterCompleteDataFetcher>(),
            .filterService = DependencyProvider::resolve<ProductFilterService>()};
}
