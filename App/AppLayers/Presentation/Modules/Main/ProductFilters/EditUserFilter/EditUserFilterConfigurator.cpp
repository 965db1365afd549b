/*
 * Wires one editor screen: it resolves the services, fills the input with the given set, and hands
 * the same view model to the controller and to the opener as the module.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterConfigurator.h"

#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<EditUserFilterViewController, EditUserFilterModuleProtocol> EditUserFilterConfigurator::configure(
    const corvel::UserProductFilter& userFilter) {
    const auto controller = EditUserFilterViewController::create();
    auto dependencies = resolveDependencies();
    const auto moduleInput = std::make_shared<EditUserFilterModuleProtocol::ModuleInput>();
    // The set goes in before the view model is created, because create subscribes to the input at
    // once and starts the first filter request from it.
    moduleInput->userFilter.accept(userFilter);
    const auto viewModel = EditUserFilterViewModel::create(std::move(dependencies), moduleInput);
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

EditUserFilterViewModel::Dependencies EditUserFilterConfigurator::resolveDependencies() {
    return {.categoryService = DependencyProvider::resolve<CategoryService>(),
            .filterService = DependencyProvider::resolve<ProductFilterService>()};
}
