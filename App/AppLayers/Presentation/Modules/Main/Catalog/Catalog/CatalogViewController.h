/*
 * Declares the screen that sits between a view model and a grid. The view model is set first, then
 * loadView and viewDidLoad run, and its Bindings and Commands go through separate bind methods,
 * one for each direction of traffic. As the grid's delegate, the screen also receives the taps on
 * its tiles.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UICollectionView.h"

class CatalogView;

// The catalogue tab's root screen. It shows its own spinner over the grid instead of the dimmed overlay.
class CatalogViewController final : public uikit::UIViewController, public uikit::UICollectionViewDelegate {
public:
    static std::shared_ptr<CatalogViewController> create();
    ~CatalogViewController() override;

    const std::shared_ptr<CatalogViewModelProtocol>& viewModel() const { return viewModel_; }
    // Only stores the pointer and connects nothing, so it has to come before viewDidLoad, which
    // needs a view model.
    void setViewModel(std::shared_ptr<CatalogViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<CatalogView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void didSelectItem(uikit::UICollectionView& collectionView, uikit::IndexPath indexPath) override;

protected:
    CatalogViewController();

private:
    void setupUI();
    void bindViewModel(const CatalogViewModelProtocol::Bindings& bindings);
    void bindCommands(const CatalogViewModelProtocol::Commands& commands);
    void showActivity(bool active);

    std::shared_ptr<CatalogViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<CatalogView> customView_;
    std::shared_ptr<RxCollectionViewDataSource> cvDataSource_;
};
