/*
 * Assembles the filter screen: it wraps the category and the opening filter in a module input,
 * resolves the three services, creates the view model from both and attaches it to a new
 * controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterConfigurator.h"

#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ProductFilterViewController, ProductFilterModuleProtocol> ProductFilterConfigurator::configure(
    std::optional<corvel::ProductCategory> category, std::optional<std::vector<corvel::ProductFilterShort>> filter) {
    const auto controller = ProductFilterViewController::create();
    auto dependencies = resolveDependencies();
    const auto moduleInput =
        std::make_shared<ProductFilterModuleProtocol::ModuleInput>(std::move(category), std::move(filter));
    const auto viewModel = ProductFilterViewModel::create(std::move(dependencies), moduleInput);
    controller->setViewModel(viewModel);
    // The view model that drives the controller is also handed out as the module, so the opener's
    // inputs and outputs are those of the screen's own model.
    return {.controller = controller, .module = viewModel};
}

ProductFilterViewModel::Dependencies ProductFilterConfigurator::resolveDependencies() {
    return {.categoryService = DependencyProvider::resolve<CategoryService>(),
            .filterService = DependencyProvider::resolve<ProductFilterService>(),
            .userFilterDataFetcher = DependencyProvider::resolve<UserFilterCompleteDataFetcher>()};
}
