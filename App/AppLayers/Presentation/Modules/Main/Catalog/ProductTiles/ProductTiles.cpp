/*
 * Keeps a grid of product tiles in step with the cart, the favourites and the contract, and turns
 * taps on the tiles into service requests. show() stores the products and rebuild() makes a model
 * for each, which publish() wraps in new cells. Quantities have two layers: itemsCount_ mirrors
 * the cart, and asked_ holds what the user wants until the server has settled it, taking
 * precedence meanwhile. Counter taps pass through a debounce per product, while typed quantities
 * are sent at once. Callbacks find tiles by product id, because a rebuild may happen while a
 * request is running.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"

#include <utility>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Observable.h"

using corvel::Decimal;
using corvel::ProductShort;

namespace {

// Stands in for the price both when the product has none and when a contract hides it.
uikit::NSAttributedString noPriceText() {
    const auto& look = UIConfig::shared();
    return uikit::NSAttributedString(
        LocalizationService::localized("products_list_noPrice"),
        uikit::NSAttributes{.font = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14),
                            .foregroundColor = look.colors.grayscale.gray_828282});
}

}  // namespace

// The bindings are set up only after a shared_ptr owns the object, because weak_from_this() gives
// an empty pointer inside the constructor and the callbacks would then do nothing.
std::shared_ptr<ProductTiles> ProductTiles::create(Dependencies dependencies, Output output, Options options) {
    std::shared_ptr<ProductTiles> tiles(new ProductTiles(std::move(dependencies), std::move(output), options));
    tiles->setupBindings();
    return tiles;
}

ProductTiles::ProductTiles(Dependencies dependencies, Output output, Options options)
    : dp(std::move(dependencies)), output(std::move(output)), options(options) {}

void ProductTiles::setupBindings() {
    // The relay replays its current value on subscribing, so a cart that is already loaded fills
    // itemsCount_ here, before there are tiles. An absent cart is dropped and leaves the counts as
    // they are.
    dp.cartService->cartRelay.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const corvel::Cart& cart) {
            if (const auto self = weakSelf.lock()) self->applyCart(cart);
        })
        .disposed(bag_);
    // The replayed first value is skipped, since show() builds the tiles anyway. The delivered
    // contract is ignored because rebuild() reads the stored one itself.
    if (options.followsContract) {
        dp.accountService->selectedContractRelay.asObservable()
            .skip(1)
            .subscribe([weakSelf = weak_from_this()](const std::optional<corvel::Contract>&) {
                if (const auto self = weakSelf.lock()) self->rebuild();
            })
            .disposed(bag_);
    }
    if (options.followsFavorites) {
        dp.favoritesService->favoritesProductsIdsRelay.asObservable()
            .skip(1)
            .subscribe([weakSelf = weak_from_this()](const std::set<std::string>&) {
                if (const auto self = weakSelf.lock()) self->rebuild();
            })
            .disposed(bag_);
    }
}

void ProductTiles::show(std::vector<ProductShort> products) {
    products_ = std::move(products);
    rebuild();
}

// Recomputes every tile from the products and the current state of the services. It ends in a
// publish even for an empty list, and from then on applyCart() publishes too.
void ProductTiles::rebuild() {
    // Without a cart the last known counts stay, so tiles do not drop to zero just because the
    // cart is missing.
    if (const auto& cart = dp.cartService->cartRelay.value()) {
        itemsCount_.clear();
        for (const auto& item : cart->items) itemsCount_[item.product.id] = item.quantity;
    }
    std::set<std::string> favoriteIds = dp.favoritesService->favoritesProductsIdsRelay.value();
    // The ids are added to a local copy, so the tiles look marked while the service's own set is
    // untouched.
    if (options.everyTileFavorite)
        for (const auto& product : products_) favoriteIds.insert(product.id);
    // Quantities still being settled override the cart's: with 2 in the cart and 5 asked for, the
    // tile keeps showing 5 through the rebuild.
    auto counts = itemsCount_;
    for (const auto& [productId, quantity] : asked_) counts[productId] = quantity;
    // Holds pointers to the local sets above, so it must not be kept beyond this call.
    const TileContext context{.withContract = dp.accountService->storedContract().has_value(),
                              .favoriteIds = &favoriteIds,
                              .counts = &counts,
                              .expiryFormatter = &expiryFormatter_,
                              .imageBaseAddress = serverFilesAddress()};
    tileModels_.clear();
    tileModels_.reserve(products_.size());
    for (std::size_t i = 0; i < products_.size(); ++i) {
        tileModels_.push_back(makeTileModel(products_[i], int(i), context));
        tileModels_.back().output = tileOutputs_(products_[i].id, products_[i]);
    }
    tileOutputs_.endRebuild();
    publish();
}

void ProductTiles::applyCart(const corvel::Cart& cart) {
    itemsCount_.clear();
    for (const auto& item : cart.items) itemsCount_[item.product.id] = item.quantity;
    // Before the first show() only the counts are stored; publishing here would present an empty
    // grid as a loaded one.
    if (!output.tiles.value()) return;
    for (auto& tile : tileModels_) tile.model.count = countShown(tile.id);
    publish();
}

Decimal ProductTiles::countShown(const std::string& productId) const {
    if (const auto asked = asked_.find(productId); asked != asked_.end()) return asked->second;
    const auto found = itemsCount_.find(productId);
    return found == itemsCount_.end() ? Decimal(0) : found->second;
}

void ProductTiles::publish() {
    CellModels cells;
    cells.reserve(tileModels_.size());
    for (const auto& tile : tileModels_) cells.push_back(std::make_shared<const ProductsItemCell>(tile));
    output.tiles.accept(std::move(cells));
}

// Connects one tile's events to the grid. The product is read from its relay at the moment of each
// event, so an event acts on the product the relay holds then, not on the one present at binding.
void ProductTiles::bindTile(const ProductsItemView::Output& tile, const rx::BehaviorRelay<ProductShort>& product,
                            rx::DisposeBag& bag) {
    const auto weakSelf = weak_from_this();
    tile.changeCartValue.asObservable()
        .withLatestFrom(product.asObservable(), [](const Decimal& quantity, const ProductShort& shown) {
            return std::make_pair(shown.id, quantity);
        })
        .subscribe([weakSelf](const std::pair<std::string, Decimal>& change) {
            if (const auto self = weakSelf.lock()) self->scheduleQuantity(change.first, change.second);
        })
        .disposed(bag);
    tile.changeFavoriteState.asObservable()
        .withLatestFrom(product.asObservable())
        .subscribe([weakSelf](const ProductShort& shown) {
            if (const auto self = weakSelf.lock()) self->toggleFavorite(shown.id);
        })
        .disposed(bag);
    tile.select.asObservable().withLatestFrom(product.asObservable()).bind(output.product).disposed(bag);
    if (options.opensCountInput) {
        tile.tapCounter.asObservable()
            .withLatestFrom(product.asObservable(), [](const Decimal& count, const ProductShort& shown) {
                return std::make_pair(shown, count);
            })
            .subscribe([editCount = output.editCount](const std::pair<ProductShort, Decimal>& tapped) {
                const auto& [shown, count] = tapped;
                if (shown.measureUnit)
                    editCount.accept(EditCount{.productId = shown.id, .count = count, .measureUnits = {*shown.measureUnit}});
            })
            .disposed(bag);
    }
}

// Restarts the product's debounce with the newest quantity and records it as asked for. Each
// product has its own debounce, so taps on one tile do not delay or replace those on another.
void ProductTiles::scheduleQuantity(const std::string& productId, const Decimal& quantity) {
    auto debounce = debounces_.find(productId);
    if (debounce == debounces_.end()) {
        // Once the grid is gone, the cart service alone carries the change.
        auto send = [weakSelf = weak_from_this(), cartService = dp.cartService, productId](const Decimal& settled) {
            if (const auto self = weakSelf.lock())
                self->sendQuantity(productId, settled, false);
            else
                static_cast<void>(cartService->changeQuantity(productId, settled));
        };
        debounce = debounces_.try_emplace(productId, quantityDebounce, std::move(send)).first;
    }
    debounce->second.schedule(quantity);
    // The counter shows the tap already; the model follows without redrawing it.
    asked_[productId] = quantity;
    if (const auto position = positionOf(productId)) tileModels_[*position].model.count = quantity;
}

// Takes a quantity entered outside the tile's counter. It is published at once, because the tile
// does not show it yet, and sent without a debounce. A product that is not in the grid is ignored.
void ProductTiles::changeCount(const std::string& productId, const Decimal& quantity) {
    const auto position = positionOf(productId);
    if (!position) return;
    asked_[productId] = quantity;
    tileModels_[*position].model.count = quantity;
    publish();
    // A typed quantity replaces whatever the counter was about to send.
    if (const auto debounce = debounces_.find(productId); debounce != debounces_.end()) debounce->second.cancel();
    changeQuantity(productId, quantity);
}

void ProductTiles::changeQuantity(const std::string& productId, const Decimal& quantity) {
    sendQuantity(productId, quantity, true);
}

// Sends the quantity and tracks it until it ends. The counters are raised before subscribing, so a
// result that arrives during the subscription still finds its change counted. Only changes that do
// not come from the tile counter show network activity.
void ProductTiles::sendQuantity(const std::string& productId, const Decimal& quantity, bool showsActivity) {
    if (showsActivity) beginActivity();
    ++changesRunning_[productId];
    dp.cartService->changeQuantity(productId, quantity)
        .subscribe(
            [weakSelf = weak_from_this(), productId, showsActivity] {
                const auto self = weakSelf.lock();
                if (!self) return;
                if (showsActivity) self->endActivity();
                self->changeEnded(productId);
            },
            [weakSelf = weak_from_this(), productId, showsActivity](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                if (showsActivity) self->endActivity();
                // Ends the change before dropping the asked quantity and restoring the tile, so
                // the running count is right by the time the error's receivers are called.
                self->changeEnded(productId);
                self->asked_.erase(productId);
                self->output.error.accept(error);
                self->restoreCount(productId);
            })
        .disposed(bag_);
}

// Lets go of the asked quantity only when nothing is left to settle for the product. If 3 is
// answered while a tap to 4 still waits in the debounce, asked_ stays at 4 and the tile does not
// jump back to 3.
void ProductTiles::changeEnded(const std::string& productId) {
    if (--changesRunning_[productId] > 0) return;
    changesRunning_.erase(productId);
    const auto debounce = debounces_.find(productId);
    if (debounce != debounces_.end() && debounce->second.isWaiting()) return;
    asked_.erase(productId);
    // The cart holds the newest answer now, which may differ from what was asked for.
    const auto position = positionOf(productId);
    // Skips the publish when the tile already shows the right count, which is the usual end of an
    // accepted change.
    if (!position || tileModels_[*position].model.count == countShown(productId)) return;
    tileModels_[*position].model.count = countShown(productId);
    publish();
}

// Returns the tile to the cart's quantity, or to zero if the product is not in the cart. The reset
// goes out even when the model already matches, because changeEnded() may have corrected it just
// before.
void ProductTiles::restoreCount(const std::string& productId) {
    const auto position = positionOf(productId);
    if (!position) return;
    const auto found = itemsCount_.find(productId);
    auto& count = tileModels_[*position].model.count;
    const Decimal inCart = found == itemsCount_.end() ? Decimal(0) : found->second;
    if (!(count == inCart)) {
        count = inCart;
        publish();
    }
    output.resetCellAtIndex.accept(int(*position));
}

// Chooses between adding and removing by the service's set, not by the tile's mark, which
// everyTileFavorite can force on. The tile is not changed here; with followsFavorites the
// service's update rebuilds it, so a failure leaves the mark alone.
void ProductTiles::toggleFavorite(const std::string& productId) {
    if (!positionOf(productId)) return;
    beginActivity();
    const bool isFavorite = dp.favoritesService->favoritesProductsIdsRelay.value().contains(productId);
    const auto change = isFavorite ? dp.favoritesService->removeFromFavorites(productId)
                                   : dp.favoritesService->addToFavorites(productId);
    change
        .subscribe(
            [weakSelf = weak_from_this()] {
                if (const auto self = weakSelf.lock()) self->endActivity();
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->endActivity();
                self->output.error.accept(error);
            })
        .disposed(bag_);
}

// Searches by id on every call because positions change between rebuilds. If an id is repeated,
// the first tile is found.
std::optional<std::size_t> ProductTiles::positionOf(const std::string& productId) const {
    for (std::size_t i = 0; i < tileModels_.size(); ++i)
        if (tileModels_[i].id == productId) return i;
    return std::nullopt;
}

// Announces activity only on the step from zero to one, and endActivity() only on the step back.
// Two overlapping changes therefore give one true and one false, and a surplus end has no effect.
void ProductTiles::beginActivity() {
    if (runningChanges_++ == 0) output.networkActivity.accept(true);
}

void ProductTiles::endActivity() {
    if (runningChanges_ > 0 && --runningChanges_ == 0) output.networkActivity.accept(false);
}

// Builds a tile from the product and the context alone. A null favourites set gives an unmarked
// tile, and null counts leave the model's default quantity.
ProductsItemCell::Model ProductTiles::makeTileModel(const ProductShort& product, int index,
                                                    const TileContext& context) {
    const auto& colors = UIConfig::shared().colors;
    const std::optional<std::string> unit =
        product.measureUnit ? std::optional(product.measureUnit->shortTitle) : std::nullopt;
    ProductsItemCell::Model tile{.id = product.id};
    auto& model = tile.model;
    model.title = product.title;
    model.price = !context.withContract && product.price
                      ? attributedPrice(*product.price, unit.value_or(""), true, false, colors.grayscale.black_231F20)
                      : noPriceText();
    model.isInFavorite = context.favoriteIds && context.favoriteIds->contains(product.id);
    if (context.counts) {
        const auto found = context.counts->find(product.id);
        model.count = found == context.counts->end() ? Decimal(0) : found->second;
    }
    model.measureUnit = unit.value_or("");
    if (product.image) model.imageUrl = serverFileAddress(context.imageBaseAddress, *product.image);
    // The block needs both the promotional flag and the promotion's data. A contract removes only
    // the old price from it; the expiry date stays.
    if (product.promotional.value_or(false) && product.promotion) {
        const auto& promotion = *product.promotion;
        ProductsItemView::Promotion block;
        if (!context.withContract && promotion.oldPrice)
            block.oldPrice = attributedPrice(*promotion.oldPrice, unit, false, true, colors.grayscale.gray_828282);
        if (promotion.endDate && context.expiryFormatter)
            block.expirationDate = context.expiryFormatter->string(double(*promotion.endDate));
        model.promotion = std::move(block);
    }
    model.index = index;
    model.promotional = product.promotional.value_or(false);
    // A label without a title, or with an empty one, is left out, while a missing colour only
    // leaves the background unset.
    if (product.label && product.label->title && !product.label->title->empty()) {
        model.label = ProductsItemView::Label{
            .title = *product.label->title,
            .backgroundColor = product.label->color ? std::optional(colorFromHex(*product.label->color)) : std::nullopt};
    }
    return tile;
}

