#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Shell/Config/UIConfig.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "platform/kits/images/ImageLoader.h"

using corvel::Decimal;
using corvel::ProductShort;

namespace {

constexpr const char* productFilesPath = "/api/files/web";

uikit::NSAttributedString noPriceText() {
    const auto& look = UIConfig::shared();
    return uikit::NSAttributedString(
        LocalizationService::localized("products_list_noPrice"),
        uikit::NSAttributes{.font = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14),
                            .foregroundColor = look.colors.grayscale.gray_828282});
}

}  // namespace

std::shared_ptr<ProductTiles> ProductTiles::create(Dependencies dependencies, Output output, Options options) {
    std::shared_ptr<ProductTiles> tiles(new ProductTiles(std::move(dependencies), std::move(output), options));
    tiles->setupBindings();
    return tiles;
}

ProductTiles::ProductTiles(Dependencies dependencies, Output output, Options options)
    : dp(std::move(dependencies)), output(std::move(output)), options(options) {}

void ProductTiles::setupBindings() {
    dp.cartService->cartRelay.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const corvel::Cart& cart) {
            if (const auto self = weakSelf.lock()) self->applyCart(cart);
        })
        .disposed(bag_);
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

void ProductTiles::rebuild() {
    if (const auto& cart = dp.cartService->cartRelay.value()) {
        itemsCount_.clear();
        for (const auto& item : cart->items) itemsCount_[item.product.id] = item.quantity;
    }
    std::set<std::string> favoriteIds = dp.favoritesService->favoritesProductsIdsRelay.value();
    if (options.everyTileFavorite)
        for (const auto& product : products_) favoriteIds.insert(product.id);
    const TileContext context{.withContract = dp.accountService->storedContract().has_value(),
                              .favoriteIds = &favoriteIds,
                              .counts = &itemsCount_,
                              .expiryFormatter = &expiryFormatter_,
                              .imageBaseAddress = serverImageBaseAddress()};
    std::map<std::string, TileActions> kept;
    for (const auto& product : products_)
        if (auto node = actions_.extract(product.id)) kept.insert(std::move(node));
    // The relays of products no longer shown go here, with their subscriptions.
    actions_ = std::move(kept);
    tileModels_.clear();
    tileModels_.reserve(products_.size());
    for (std::size_t i = 0; i < products_.size(); ++i) {
        tileModels_.push_back(makeTileModel(products_[i], int(i), context));
        tileModels_.back().output = actionsOf(products_[i].id);
    }
    publish();
}

void ProductTiles::applyCart(const corvel::Cart& cart) {
    itemsCount_.clear();
    for (const auto& item : cart.items) itemsCount_[item.product.id] = item.quantity;
    if (!output.tiles.value()) return;
    for (auto& tile : tileModels_) {
        const auto found = itemsCount_.find(tile.id);
        tile.model.count = found == itemsCount_.end() ? Decimal(0) : found->second;
    }
    publish();
}

void ProductTiles::publish() {
    CellModels cells;
    cells.reserve(tileModels_.size());
    for (const auto& tile : tileModels_) cells.push_back(std::make_shared<const ProductsItemCell>(tile));
    output.tiles.accept(std::move(cells));
}

const ProductsItemView::Output& ProductTiles::actionsOf(const std::string& productId) {
    const auto [entry, made] = actions_.try_emplace(productId);
    auto& actions = entry->second;
    if (!made) return actions.output;
    // The relays outlive the product's data: each action reads the product as the list shows it now.
    const auto weakSelf = weak_from_this();
    const std::string& id = entry->first;
    actions.output.changeCartValue.asObservable()
        .subscribe([weakSelf, id](const Decimal& quantity) {
            if (const auto self = weakSelf.lock()) self->scheduleQuantity(id, quantity);
        })
        .disposed(actions.bag);
    actions.output.changeFavoriteState.asObservable()
        .subscribe([weakSelf, id](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->toggleFavorite(id);
        })
        .disposed(actions.bag);
    actions.output.select.asObservable()
        .subscribe([product = output.product, weakSelf, id](rx::Unit) {
            const auto self = weakSelf.lock();
            if (!self) return;
            if (const auto position = self->positionOf(id)) product.accept(self->products_[*position]);
        })
        .disposed(actions.bag);
    if (options.opensCountInput) {
        actions.output.tapCounter.asObservable()
            .subscribe([editCount = output.editCount, weakSelf, id](const Decimal& count) {
                const auto self = weakSelf.lock();
                if (!self) return;
                const auto position = self->positionOf(id);
                if (!position) return;
                if (const auto& unit = self->products_[*position].measureUnit)
                    editCount.accept(EditCount{.productId = id, .count = count, .measureUnits = {*unit}});
            })
            .disposed(actions.bag);
    }
    return actions.output;
}

void ProductTiles::scheduleQuantity(const std::string& productId, const Decimal& quantity) {
    auto& pending = pendingQuantities_[productId];
    pending.cancel();
    pending = platform::RunLoop::main().postAfter(
        quantityDebounce, [weakSelf = weak_from_this(), productId, quantity] {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->pendingQuantities_.erase(productId);
            self->changeQuantity(productId, quantity);
        });
}

void ProductTiles::changeCount(const std::string& productId, const Decimal& quantity) {
    const auto position = positionOf(productId);
    if (!position) return;
    tileModels_[*position].model.count = quantity;
    publish();
    // A typed quantity replaces whatever the counter was about to send.
    if (const auto pending = pendingQuantities_.find(productId); pending != pendingQuantities_.end()) {
        pending->second.cancel();
        pendingQuantities_.erase(pending);
    }
    changeQuantity(productId, quantity);
}

void ProductTiles::changeQuantity(const std::string& productId, const Decimal& quantity) {
    beginActivity();
    const auto answer = Decimal(0) < quantity ? dp.cartAPI->addCartItem(productId, quantity)
                                              : dp.cartAPI->removeCartItem(productId);
    answer
        .subscribe(
            [weakSelf = weak_from_this(), relay = dp.cartService->cartRelay](const std::optional<corvel::Cart>& cart) {
                if (cart) relay.accept(*cart);
                const auto self = weakSelf.lock();
                if (!self) return;
                // The server always answers the whole cart; without one the shared cart is asked for again
                // rather than taken as empty.
                if (!cart) self->dp.cartService->getCart().subscribe([] {}, [](const rx::Error&) {}).disposed(self->bag_);
                self->endActivity();
            },
            [weakSelf = weak_from_this(), productId](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->endActivity();
                self->output.error.accept(error);
                self->restoreCount(productId);
            })
        .disposed(bag_);
}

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

std::optional<std::size_t> ProductTiles::positionOf(const std::string& productId) const {
    for (std::size_t i = 0; i < tileModels_.size(); ++i)
        if (tileModels_[i].id == productId) return i;
    return std::nullopt;
}

void ProductTiles::beginActivity() {
    if (runningChanges_++ == 0) output.networkActivity.accept(true);
}

void ProductTiles::endActivity() {
    if (runningChanges_ > 0 && --runningChanges_ == 0) output.networkActivity.accept(false);
}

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
    if (product.image && context.imageBaseAddress)
        model.imageUrl = imageAddress(*context.imageBaseAddress, *product.image);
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
    if (product.label && product.label->title && !product.label->title->empty()) {
        model.label = ProductsItemView::Label{
            .title = *product.label->title,
            .backgroundColor = product.label->color ? std::optional(colorFromHex(*product.label->color)) : std::nullopt};
    }
    return tile;
}

std::string ProductTiles::imageAddress(const std::string& base, const std::string& path) {
    std::string address = base;
    address.reserve(base.size() + path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        address += path[i];
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
    }
    return address;
}

std::optional<std::string> ProductTiles::serverImageBaseAddress() {
    const auto loader = kits::ImageLoader::shared();
    if (!loader) return std::nullopt;
    return "https://" + loader->serverHost() + productFilesPath;
}
