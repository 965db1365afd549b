// The related products at the bottom of the card: their tiles and what the customer does on them.
#include <algorithm>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Shell/Config/UIConfig.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "platform/kits/locale/DateFormatter.h"

using corvel::Decimal;
using corvel::ProductShort;

// Builds the tiles afresh, in the order of `products`. The contract choice and the favourites are
// read once before the loop, so one pass uses the same state throughout. The tiles' actions later
// look their product up in products_, which is not set here: it has to hold the same products in
// the same order for tile positions to agree.
void ProductViewModel::makeRelatedProducts(const std::vector<ProductShort>& products) {
    const kits::DateFormatter formatter("До dd.MM.yyyy");
    const bool contract = contractChosen();
    // The counts must be refreshed before the loop reads them. While no cart is known, itemsCount_
    // keeps its earlier content.
    if (const auto& cart = dp.cartService->cartRelay.value()) updateItemsCount(cart->items);
    const auto favorites = dp.favoritesService->favoritesProductsIdsRelay.value();
    const auto& colors = UIConfig::shared().colors;

    std::vector<std::shared_ptr<BaseCellModel>> cells;
    cells.reserve(products.size());
    for (std::size_t index = 0; index < products.size(); ++index) {
        const ProductShort& product = products[index];
        const std::string unit = product.measureUnit ? product.measureUnit->shortTitle : std::string();
        ProductsItemView::Model model{.title = product.title,
                                      .isInFavorite = favorites.contains(product.id),
                                      .measureUnit = unit,
                                      .index = static_cast<int>(index),
                                      .promotional = product.promotional.value_or(false)};
        // A price is shown only when no contract is chosen and the product has one. A product
        // priced at 100 therefore still gets the "no price" text once a contract is chosen.
        if (!contract && product.price) {
            model.price = attributedPrice(*product.price, unit, true, false, colors.grayscale.black_231F20);
        } else {
            model.price = uikit::NSAttributedString(
                LocalizationService::localized("products_list_noPrice"),
                {.font = UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14),
                 .foregroundColor = colors.grayscale.gray_828282});
        }
        // The cart lists only what was ordered, so a product missing from it counts as zero.
        const auto count = itemsCount_.find(product.id);
        model.count = count != itemsCount_.end() ? count->second : Decimal(0);
        if (product.image) model.imageUrl = fileAddress(*product.image);
        // Both the flag and the promotion data are needed. A product flagged promotional without
        // data keeps its flag but gets no old price or expiry date.
        if (model.promotional && product.promotion) {
            ProductsItemView::Promotion promotion;
            if (!contract && product.promotion->oldPrice) {
                promotion.oldPrice = attributedPrice(
                    *product.promotion->oldPrice,
                    product.measureUnit ? std::optional<std::string>(unit) : std::nullopt, false, true,
                    colors.grayscale.gray_828282);
            }
            // Without an end date the expiry stays unset, and the rest of the promotion is still
            // shown.
            if (product.promotion->endDate) promotion.expirationDate = formatter.string(double(*product.promotion->endDate));
            model.promotion = std::move(promotion);
        }
        // A missing title and an empty one are treated alike: no label. A missing colour does not
        // drop the label, it only leaves the background unset.
        if (product.label && product.label->title && !product.label->title->empty()) {
            model.label = ProductsItemView::Label{
                .title = *product.label->title,
                .backgroundColor = product.label->color ? std::optional(colorFromHex(*product.label->color)) : std::nullopt};
        }
        auto cell = std::make_shared<ProductsItemCell>(
            ProductsItemCell::Model{.id = product.id, .model = std::move(model), .output = {}});
        // The relays to bind live in the cell's own model, so this has to follow the cell's
        // creation. The id comes from `product`, since `model` has been moved from by now.
        bindRelatedCellOutput(cell, product.id);
        cells.push_back(std::move(cell));
    }
    // The list goes out once, complete, so subscribers don't see a half-built one.
    bindings_.relatedProducts.accept(std::move(cells));
}

// Connects one tile's actions to the methods below. The cast is unchecked, so the caller must pass
// a ProductsItemCell. The subscriptions are kept in bag_, which this object owns, so the closures
// hold it weakly: a strong pointer would make the object keep itself alive.
void ProductViewModel::bindRelatedCellOutput(const std::shared_ptr<BaseCellModel>& cell, const std::string& productId) {
    const auto& output = std::static_pointer_cast<ProductsItemCell>(cell)->model().output;
    const auto weakSelf = weak_from_this();
    // Every action names its product by id: the list may have changed under a pending one.
    output.changeCartValue.asObservable()
        .debounce(quantityDebounce)
        .subscribe([weakSelf, productId](const Decimal& quantity) {
            // Only the last quantity of a burst arrives here: 1, 2, 3 entered with gaps shorter
            // than quantityDebounce lead to one call with 3.
            if (const auto self = weakSelf.lock()) self->changeRelatedCount(quantity, productId);
        })
        .disposed(bag_);
    output.changeFavoriteState.asObservable()
        .subscribe([weakSelf, productId](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->changeRelatedFavoriteState(productId);
        })
        .disposed(bag_);
    output.select.asObservable()
        .subscribe([weakSelf, productId](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->selectRelatedProduct(productId);
        })
        .disposed(bag_);
}

// Finds the tile position for a product id, or nullopt when there is no list or the id is not in
// it. With duplicate ids the first wins. The result holds only until products_ changes, so callers
// look it up again rather than keep it across a request.
std::optional<std::size_t> ProductViewModel::relatedIndex(const std::string& productId) const {
    const auto& products = products_.value();
    if (!products) return std::nullopt;
    const auto found = std::find_if(products->begin(), products->end(),
                                    [&productId](const ProductShort& product) { return product.id == productId; });
    if (found == products->end()) return std::nullopt;
    return static_cast<std::size_t>(found - products->begin());
}

// Sends the new quantity to the server and passes the answer through publishCart. A debounced
// change can arrive after its product has left the list, and is then dropped. A quantity of 3 goes
// to addCartItem, while zero or less goes to removeCartItem.
void ProductViewModel::changeRelatedCount(const Decimal& quantity, const std::string& productId) {
    if (!relatedIndex(productId)) return;
    bindings_.networkActivity.accept(true);
    const auto answer = quantity > Decimal(0) ? dp.cartAPI->addCartItem(productId, quantity)
                                              : dp.cartAPI->removeCartItem(productId);
    const auto weakSelf = weak_from_this();
    publishCart(answer)
        .subscribe(
            [weakSelf] {
                if (const auto self = weakSelf.lock()) self->bindings_.networkActivity.accept(false);
            },
            [weakSelf, productId](const rx::Error& error) {
                // The card may have been closed while the request ran; there is then nothing left
                // to update.
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
                // The tile shows its count from the cart again, wherever it stands now.
                if (const auto index = self->relatedIndex(productId))
                    self->bindings_.resetCellAtIndex.accept(static_cast<int>(*index));
            })
        .disposed(bag_);
}

// Flips the favourite mark. The direction comes from the shared favourites at the moment of the
// tap, not from the tile, whose mark dates from when it was built.
void ProductViewModel::changeRelatedFavoriteState(const std::string& productId) {
    if (!relatedIndex(productId)) return;
    bindings_.networkActivity.accept(true);
    const bool favorite = dp.favoritesService->favoritesProductsIdsRelay.value().contains(productId);
    const auto change = favorite ? dp.favoritesService->removeFromFavorites(productId)
                                 : dp.favoritesService->addToFavorites(productId);
    const auto weakSelf = weak_from_this();
    change
        .subscribe(
            [weakSelf] {
                if (const auto self = weakSelf.lock()) self->bindings_.networkActivity.accept(false);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// Hands the chosen product to the module's output. The list can be dereferenced because
// relatedIndex gives an index only when a list exists.
void ProductViewModel::selectRelatedProduct(const std::string& productId) {
    const auto index = relatedIndex(productId);
    if (index) moduleOutput_.product.accept((*products_.value())[*index]);
}

// Clearing first makes products that left the cart fall back to zero. If two items carry the same
// product id, the later one wins: 2 and then 5 give 5, not 7.
void ProductViewModel::updateItemsCount(const std::vector<corvel::CartItem>& items) {
    itemsCount_.clear();
    for (const auto& item : items) itemsCount_.insert_or_assign(item.product.id, item.quantity);
}

// Brings the tiles in line with a changed cart without formatting prices, promotions and labels
// again. The count map is refreshed even when there are no tiles yet.
void ProductViewModel::updateRelatedCounts(const std::vector<corvel::CartItem>& items) {
    updateItemsCount(items);
    const auto& current = bindings_.relatedProducts.value();
    if (!current) return;
    std::vector<std::shared_ptr<BaseCellModel>> cells;
    cells.reserve(current->size());
    for (const auto& cell : *current) {
        const auto tile = std::dynamic_pointer_cast<ProductsItemCell>(cell);
        // A cell of another type is passed on unchanged in its place, so positions stay equal to
        // those before the update.
        if (!tile) {
            cells.push_back(cell);
            continue;
        }
        // The model is copied and a new cell made from it, leaving the published cell untouched.
        // Relays are not bound here: the copied model brings its output along.
        auto model = tile->model();
        const auto count = itemsCount_.find(model.id);
        // If the cart holds 4 of one product and nothing else, that product's tile shows 4 and the
        // others go back to 0.
        model.model.count = count != itemsCount_.end() ? count->second : Decimal(0);
        cells.push_back(std::make_shared<ProductsItemCell>(std::move(model)));
    }
    // This replaces the list that `current` was read from, so `current` must not be used
    // afterwards.
    bindings_.relatedProducts.accept(std::move(cells));
}
