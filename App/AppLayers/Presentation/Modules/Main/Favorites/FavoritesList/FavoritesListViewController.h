#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class FavoritesListView;

// The favourites tab's root screen. Its quantity input lies over the whole window, tab bar included, and goes
// with the screen.
class FavoritesListViewController final : public uikit::UIViewController, public ProductListFlowLayoutDelegate {
public:
    static std::shared_ptr<FavoritesListViewController> create();
    ~FavoritesListViewController() override;

    const std::shared_ptr<FavoritesListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<FavoritesListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<FavoritesListView>& customView();
    // The open quantity input; none while it is closed.
    std::shared_ptr<CountInputView> countInputView() const { return countInput_ ? countInput_->input() : nullptr; }
    std::shared_ptr<uikit::UIView> dimmingView() const { return countInput_ ? countInput_->dimmer() : nullptr; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    uikit::CGFloat heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) override;

protected:
    FavoritesListViewController();

private:
    void setupView();
    void setupRefresh();
    void setupPaging();
    void bind(const FavoritesListViewModelProtocol::Bindings& bindings);
    void bind(const FavoritesListViewModelProtocol::Commands& commands);
    void updateTabBadge(int count);
    void showCountInput(const FavoritesListViewModelProtocol::EditCount& edit);
    void hideCountInput();
    void loadNextPageIfNeeded(uikit::CGFloat offsetY);

    std::shared_ptr<FavoritesListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<FavoritesListView> customView_;
    std::shared_ptr<RxCollectionViewDataSource> rxDataSource_;
    std::shared_ptr<CountInputPopUp> countInput_;
};
