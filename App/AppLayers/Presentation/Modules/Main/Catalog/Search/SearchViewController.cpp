/*
 * Connects the search view with its view model once the view has loaded. Errors and the field's
 * text flow from the bindings to the screen, and the text to find flows back into the search
 * command.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"

std::shared_ptr<SearchViewController> SearchViewController::create() {
    return std::shared_ptr<SearchViewController>(new SearchViewController());
}

SearchViewController::~SearchViewController() {
    logRelease("SearchViewController");
}

// Made on first use, so the view can be asked for before `loadView()`, which then installs that
// same one.
const std::shared_ptr<SearchView>& SearchViewController::customView() {
    if (!customView_) customView_ = SearchView::create();
    return customView_;
}

void SearchViewController::loadView() {
    setView(customView());
}

void SearchViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The bindings below dereference the view model, so a missing one stops the program here with
    // a clear message.
    if (!viewModel_) platform::fatal("SearchViewController has no view model");
    setupUI();
    bindViewModel();
    bindCommands();
}

void SearchViewController::setupUI() {
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
}

void SearchViewController::bindViewModel() {
    const auto& bindings = viewModel_->bindings();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // The relay keeps its latest value, so a text sent before the view loaded reaches the field
    // now.
    bindings.searchString.asObservable().bind(customView()->contentView()->input.name).disposed(bag_);
}

void SearchViewController::bindCommands() {
    customView()->contentView()->output.findProduct.asObservable().bind(viewModel_->commands().search).disposed(bag_);
}
