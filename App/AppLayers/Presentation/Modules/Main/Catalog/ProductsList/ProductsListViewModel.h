/*
 * Declares the product list's view model, which serves two interfaces: one for its controller and
 * one for the surrounding module. Callers get an instance from create, which wires inputs,
 * commands and bindings before returning it. From then on data moves through relays, and the other
 * members keep what later handlers need, such as the last inputs, the sort orders and the bound
 * loader.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModelProtocol.h"
#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CartService;
class FavoritesService;
class ProductFilterService;
class ProductPaginationDataSource;
class ProductsInPromotionPaginationDataSource;

// A product list, page by page: of a category (optionally under a filter) or of a search, in one of four
// sort orders, or of a promotion. Its tiles change cart quantities and favourites in place.
class ProductsListViewModel final : public ProductsListViewModelProtocol,
                                    public ProductsListModuleProtocol,
                                    public std::enable_shared_from_this<ProductsListViewModel> {
public:
    // productDataSource loads categories and searches; promotionProductDS loads the products of
    // one promotion.
    struct Dependencies {
        std::shared_ptr<ProductPaginationDataSource> productDataSource;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<ProductFilterService> filterService;
        std::shared_ptr<FavoritesService> favoritesService;
        std::shared_ptr<ProductsInPromotionPaginationDataSource> promotionProductDS;
    };
    struct RequestSortObject {
        corvel::ProductShort::SortableField field;
        corvel::ObjectListSort::SortDirectionType direction;
    };

    static std::shared_ptr<ProductsListViewModel> create(Dependencies dependencies, ModuleInput moduleInput);
    ~ProductsListViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // Filled during create when no promotion is set; otherwise it stays empty.
    const std::vector<RequestSortObject>& sortTypes() const { return sortTypes_; }
    const std::shared_ptr<ProductTiles>& tiles() const { return tiles_; }

    // const fixes the pointers alone: the view model still sets ids, filters and sort order on the
    // loaders they point to.
    const Dependencies dp;

protected:
    ProductsListViewModel(Dependencies dependencies, ModuleInput moduleInput)
        : dp(std::move(dependencies)), moduleInput_(std::move(moduleInput)) {}

private:
    using Loader = PaginatedDataSource<corvel::ProductShort>;

    void bindInput();
    void bindCommands();
    void bindKind();
    void bindLoader(const std::shared_ptr<Loader>& loader);
    void offerSortTypes();
    void selectSort(int index);
    void startPromotion(const corvel::Promotion& promotion);
    void startSearch(const std::string& text);
    void showFoundCount(std::int64_t count);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Kept in the same order as the names in bindings_.sortTypes, since one index serves both.
    std::vector<RequestSortObject> sortTypes_;
    std::optional<corvel::ProductCategory> category_;
    // The last filter that was present; an absent one doesn't clear it.
    std::optional<std::vector<corvel::ProductFilterShort>> filter_;
    std::optional<corvel::Promotion> promotion_;
    std::optional<std::string> searchName_;
    // The loader of the list's kind, once bound.
    std::shared_ptr<Loader> loader_;
    bool followsSearchCount_ = false;
    // Null until create sets it, and needed before any loader is bound.
    std::shared_ptr<ProductTiles> tiles_;
    // Declared last, so it is destroyed first and ends the subscriptions before the tiles, relays
    // and stored inputs go away.
    rx::DisposeBag bag_;
};
