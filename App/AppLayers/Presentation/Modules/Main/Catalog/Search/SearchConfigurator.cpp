/*
 * Creates the controller and the view model, joins them before the view can load, and returns the
 * same view model as the flow's module.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchConfigurator.h"

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewModel.h"

ConfiguredModule<SearchViewController, SearchModuleProtocol> SearchConfigurator::configure() {
    const auto controller = SearchViewController::create();
    const auto viewModel = SearchViewModel::create(SearchViewModel::ModuleInput{});
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
