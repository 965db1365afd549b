#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/BaseCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/QuantityDebounce.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/MeasureUnit.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/core/Clock.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

class AccountService;
class CartService;
class FavoritesService;

// What a grid asks of its tiles beyond the defaults.
struct ProductTilesOptions {
    // A tap on the count of a product with a measure unit asks for the quantity input.
    bool opensCountInput = true;
    // Every tile shows the favourite mark, as the favourites list does.
    bool everyTileFavorite = false;
    // The tiles are rebuilt when the favourite ids change, and when the selected contract changes.
    bool followsFavorites = true;
    bool followsContract = true;
};


// The product tiles of a product grid (catalogue lists, related products, favourites): builds them from
// products, keeps their counts, favourite marks and prices current with the shared cart, favourites and
// contract, and carries out what the customer does on a tile. Every action is addressed by the product's id, so
// a list that was sorted, refreshed or rebuilt in between never changes another product's cart line. Cart and
// favourite changes go to their services, which carry them to their end even when the grid is gone by then.
// While a product's counter settles or its change is on its way, its tile shows the quantity the customer asked
// for, not a cart answered meanwhile, so that the next tap counts on from what the customer sees.
class ProductTiles final : public std::enable_shared_from_this<ProductTiles> {
public:
    using CellModels = std::vector<std::shared_ptr<const BaseCellModel>>;

    struct Dependencies {
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<FavoritesService> favoritesService;
    };
    // Opens the quantity input: the product, the count shown, the units it is counted in.
    struct EditCount {
        std::string productId;
        corvel::Decimal count;
        std::vector<corvel::MeasureUnit> measureUnits;
    };
    // The owner's relays (copies share them); the tiles only feed them.
    struct Output {
        // One cell per product, in the products' order.
        rx::BehaviorRelay<std::optional<CellModels>> tiles{std::nullopt};
        // True from a cart or favourite change until the last one has ended (for a cart change: until the cart
        // has arrived). Counter steps leave it alone: the screen's busy overlay would swallow the next taps, and the
        // counter already shows the quantity on its way.
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        // The tile whose change failed, at its current position: its counter must show the model's count again.
        rx::PublishRelay<int> resetCellAtIndex;
        rx::PublishRelay<EditCount> editCount;
        // A tile was tapped: open its product.
        rx::PublishRelay<corvel::ProductShort> product;
    };
    using Options = ProductTilesOptions;

    // What a tile's model is built from besides its product.
    struct TileContext {
        bool withContract = false;
        const std::set<std::string>* favoriteIds = nullptr;
        const std::map<std::string, corvel::Decimal>* counts = nullptr;
        const kits::DateFormatter* expiryFormatter = nullptr;
        // The server's files address that a tile's picture path is joined to.
        std::string imageBaseAddress;
    };

    // A burst of counter taps on one tile becomes one change this long after the last tap.
    static constexpr platform::Duration quantityDebounce = std::chrono::milliseconds(350);

    static std::shared_ptr<ProductTiles> create(Dependencies dependencies, Output output, Options options = {});

    // Builds every tile afresh for `products`; a product shown before keeps its tile's relays.
    void show(std::vector<corvel::ProductShort> products);
    // A quantity typed in the quantity input: the tile shows it at once, then the cart changes. An id with no
    // tile does nothing.
    void changeCount(const std::string& productId, const corvel::Decimal& quantity);
    // Asks the cart service for the change now: above 0 sets the quantity, 0 or less removes the line.
    void changeQuantity(const std::string& productId, const corvel::Decimal& quantity);
    void toggleFavorite(const std::string& productId);

    const std::vector<corvel::ProductShort>& products() const { return products_; }
    const std::vector<ProductsItemCell::Model>& tileModels() const { return tileModels_; }
    // Product id to quantity, from the last cart seen.
    const std::map<std::string, corvel::Decimal>& itemsCount() const { return itemsCount_; }

    // The tile of `product` at `index`; `output` is left empty.
    static ProductsItemCell::Model makeTileModel(const corvel::ProductShort& product, int index,
                                                 const TileContext& context);

    const Dependencies dp;
    const Output output{};
    const Options options;

protected:
    ProductTiles(Dependencies dependencies, Output output, Options options);

private:
    void setupBindings();
    void rebuild();
    void applyCart(const corvel::Cart& cart);
    void publish();
    void bindTile(const ProductsItemView::Output& tile, const rx::BehaviorRelay<corvel::ProductShort>& product,
                  rx::DisposeBag& bag);
    void scheduleQuantity(const std::string& productId, const corvel::Decimal& quantity);
    void sendQuantity(const std::string& productId, const corvel::Decimal& quantity, bool showsActivity);
    void restoreCount(const std::string& productId);
    void changeEnded(const std::string& productId);
    // The count a tile shows: the quantity asked for while it is on its way, else the cart's.
    corvel::Decimal countShown(const std::string& productId) const;
    std::optional<std::size_t> positionOf(const std::string& productId) const;
    void beginActivity();
    void endActivity();

    std::vector<corvel::ProductShort> products_;
    std::vector<ProductsItemCell::Model> tileModels_;
    std::map<std::string, corvel::Decimal> itemsCount_;
    // The quantity last asked for, by product id, from the tap until its change has ended.
    std::map<std::string, corvel::Decimal> asked_;
    // Cart changes on their way, by product id.
    std::map<std::string, int> changesRunning_;
    int runningChanges_ = 0;
    kits::DateFormatter expiryFormatter_{"До dd.MM.yyyy"};
    rx::DisposeBag bag_;
    // The tiles' relays by product id, kept while the product is shown.
    RowOutputs<ProductsItemView::Output, corvel::ProductShort> tileOutputs_{
        [this](const auto& tile, const auto& product, auto& bag) { bindTile(tile, product, bag); }};
    // Counter taps waiting to settle, by product id; they outlive a rebuild of the tiles, and those still
    // waiting when the grid goes away are sent then.
    std::map<std::string, QuantityDebounce> debounces_;
};
