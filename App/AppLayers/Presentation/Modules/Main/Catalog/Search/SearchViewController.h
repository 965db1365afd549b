/*
 * Declares the controller of the search screen, which shares ownership of its view model and its
 * view.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class SearchView;

// The search screen.
class SearchViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<SearchViewController> create();
    ~SearchViewController() override;

    const std::shared_ptr<SearchViewModelProtocol>& viewModel() const { return viewModel_; }
    // Must come before the view loads: `viewDidLoad()` binds whatever is set then, and a view
    // model set later would stay unbound.
    void setViewModel(std::shared_ptr<SearchViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<SearchView>& customView();

    void loadView() override;
    void viewDidLoad() override;

protected:
    SearchViewController() = default;

private:
    void setupUI();
    void bindViewModel();
    void bindCommands();

    std::shared_ptr<SearchViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    // Null until `customView()` is first called; go through that method rather than reading the
    // field.
    std::shared_ptr<SearchView> customView_;
};
