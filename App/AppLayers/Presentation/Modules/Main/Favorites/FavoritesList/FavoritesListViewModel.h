#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewModelProtocol.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;
class FavoritesPaginationDataSource;
class FavoritesService;

// The customer's favourite products, page by page in one of four orders, as product tiles carrying the cart's
// quantities. The list follows the shared state instead of reloading: a product un-favourited anywhere leaves it
// at once, one favourited anywhere reloads it, cart and contract changes redraw the tiles.
class FavoritesListViewModel final : public FavoritesListViewModelProtocol,
                                     public FavoritesListModuleProtocol,
                                     public std::enable_shared_from_this<FavoritesListViewModel> {
public:
    struct RequestSortObject {
        corvel::ProductShort::SortableField field;
        corvel::ObjectListSort::SortDirectionType direction;
    };
    struct Dependencies {
        std::shared_ptr<FavoritesPaginationDataSource> favoritesDataSource;
        std::shared_ptr<FavoritesService> favoritesService;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
    };

    // Nothing is fetched until `commands().viewDidLoad`.
    static std::shared_ptr<FavoritesListViewModel> create(Dependencies dependencies);
    ~FavoritesListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit FavoritesListViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void selectSort(int index);
    void fetchNextPageIfPossible();
    void showProducts(const std::vector<corvel::ProductShort>& products);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The data source's items.
    const rx::BehaviorRelay<std::optional<std::vector<corvel::ProductShort>>> products_{std::nullopt};
    const rx::BehaviorRelay<std::vector<RequestSortObject>> sortTypes_{std::vector<RequestSortObject>{}};
    std::shared_ptr<ProductTiles> tiles_;
};
