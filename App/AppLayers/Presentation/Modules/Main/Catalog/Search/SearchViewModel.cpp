/*
 * Passes texts straight through, from the module input to the field's binding and from the search
 * command to the module output. Both links live as long as the view model's bag.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewModel.h"

#include "App/Common/Extensions/ReleaseLog.h"

std::shared_ptr<SearchViewModel> SearchViewModel::create(ModuleInput moduleInput) {
    std::shared_ptr<SearchViewModel> viewModel(new SearchViewModel(std::move(moduleInput)));
    viewModel->moduleInput_.item.asObservable().bind(viewModel->bindings_.searchString).disposed(viewModel->bag_);
    viewModel->commands_.search.asObservable().bind(viewModel->moduleOutput_.search).disposed(viewModel->bag_);
    return viewModel;
}

SearchViewModel::~SearchViewModel() {
    logRelease("SearchViewModel");
}
