/*
 * Turns the cart service's latest cart, the selected contract and the selected region into what
 * the cart screen shows, and its taps into service calls or module output. The calls themselves
 * only complete or fail; the cart arrives through cartRelay, and applyCart spreads it over the
 * relays from which the bindings are derived. Taps on rows pass through commands_ just like those
 * on the screen's buttons. Fetching, adding and removing all run through follow, which keeps one
 * activity flag for them.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewModel.h"

#include <algorithm>
#include <tuple>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartRows.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/Price.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Observable.h"

using corvel::Cart;
using corvel::CartItem;
using corvel::ProductShort;
using Rows = std::vector<std::shared_ptr<const BaseCellModel>>;

namespace {

// The one test behind the total, the request button and the order of the lines: a line that fails
// either flag removes the total, disables the button and moves to the end.
bool fullyAvailable(const CartItem& item) { return item.isAvailable && item.isAvailableRegion; }

// The price of a line or a suggestion: none under a contract or without a price.
uikit::NSAttributedString cartPrice(const ProductShort& product, bool hasNoContract) {
    const auto& look = UIConfig::shared();
    if (!hasNoContract || !product.price) {
        return uikit::NSAttributedString(
            LocalizationService::localized("cart_priceView_undefined_title"),
            {.font = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14),
             .foregroundColor = look.colors.grayscale.gray_828282});
    }
    const auto unit = product.measureUnit ? std::optional<std::string>(product.measureUnit->shortTitle) : std::nullopt;
    return attributedPrice(*product.price, unit, true, false, look.colors.grayscale.black_231F20);
}

}  // namespace

std::shared_ptr<CartViewModel> CartViewModel::create(Dependencies dependencies) {
    // Binding waits until the shared pointer owns the object: both steps take weak_from_this,
    // which would still be empty inside the constructor.
    std::shared_ptr<CartViewModel> viewModel(new CartViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

CartViewModel::~CartViewModel() {
    logRelease("CartViewModel");
}

void CartViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    commands_.showProduct.asObservable().bind(moduleOutput_.product).disposed(bag_);
    commands_.tapOpenCatalog.asObservable().bind(moduleOutput_.openCatalog).disposed(bag_);
    commands_.deleteProduct.asObservable()
        .subscribe([weakSelf](const std::string& productId) {
            if (const auto self = weakSelf.lock()) self->removeItem(productId);
        })
        .disposed(bag_);
    commands_.changeContract.asObservable().bind(moduleOutput_.changeContract).disposed(bag_);
    commands_.tapCreateRequest.asObservable().bind(moduleOutput_.createRequest).disposed(bag_);
    commands_.addSuggestionToCart.asObservable()
        .subscribe([weakSelf](const ProductShort& product) {
            // A suggestion is added with a quantity of one.
            if (const auto self = weakSelf.lock()) self->addItem(product.id, corvel::Decimal(1));
        })
        .disposed(bag_);
    commands_.viewWillAppear.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            const auto self = weakSelf.lock();
            // Retries only a first load that failed: nothing happens once a cart has been shown,
            // while a call is running or when the last call succeeded. A cart already on screen is
            // refreshed by pulling instead.
            if (self && !self->bindings_.isCartLoaded.value() && self->lastFetchFailed_ && self->requestsRunning_ == 0) self->fetchCart();
        })
        .disposed(bag_);
    commands_.refresh.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            const auto self = weakSelf.lock();
            if (!self) return;
            if (self->dp.accountService->selectedRegionRelay.value()) {
                self->fetchCart();
                return;
            }
            // The cart is priced for a region: without one there is nothing to ask, and the pull ends at once.
            if (self->requestsRunning_ == 0) self->bindings_.networkActivity.accept(false);
        })
        .disposed(bag_);
}

void CartViewModel::setupBindings() {
    const auto weakSelf = weak_from_this();
    cartItems_.asObservable()
        .compactMap()
        .map([](const std::vector<CartItem>& items) { return !items.empty(); })
        .bind(bindings_.isExistProductItems)
        .disposed(bag_);

    // Rows are rebuilt when either list changes. Missing suggestions count as an empty list, so
    // they never hold back the lines.
    rx::combineLatest(cartItems_.asObservable().compactMap(), suggestions_.asObservable())
        .subscribe([weakSelf](const std::tuple<std::vector<CartItem>, std::optional<std::vector<ProductShort>>>& lists) {
            const auto self = weakSelf.lock();
            if (!self) return;
            const auto& [items, suggestions] = lists;
            self->bindings_.productItems.accept(self->makeRows(items, suggestions.value_or(std::vector<ProductShort>{})));
        })
        .disposed(bag_);

    cartItems_.asObservable()
        .compactMap()
        .map([](const std::vector<CartItem>& items) { return canCreateRequest(items); })
        .bind(bindings_.isEnabledCreateRequest)
        .disposed(bag_);
    cartItems_.asObservable()
        .map([](const std::optional<std::vector<CartItem>>& items) { return items ? int(items->size()) : 0; })
        .bind(bindings_.countProducts)
        .disposed(bag_);

    dp.cartService->cartRelay.asObservable()
        .compactMap()
        .subscribe([weakSelf](const Cart& cart) {
            if (const auto self = weakSelf.lock()) self->applyCart(cart);
        })
        .disposed(bag_);

    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    // A new contract changes prices and the total but not the lines, so the cart at hand is
    // applied again instead of being fetched. Before the first cart there is nothing to redo.
    dp.accountService->selectedContractRelay.asObservable()
        .distinctUntilChanged()
        .subscribe([weakSelf](const std::optional<corvel::Contract>&) {
            const auto self = weakSelf.lock();
            if (!self) return;
            if (const auto cart = self->dp.cartService->cartRelay.value()) self->applyCart(*cart);
        })
        .disposed(bag_);

    // With a region already selected this starts the first fetch during setup. The missing value
    // is dropped before the comparison, so going from region A to none and back to A does not
    // fetch again, while going from A to B does.
    dp.accountService->selectedRegionRelay.asObservable()
        .compactMap()
        .distinctUntilChanged()
        .subscribe([weakSelf](const corvel::Region&) {
            if (const auto self = weakSelf.lock()) self->fetchCart();
        })
        .disposed(bag_);

    bindings_.countProducts.asObservable()
        .map([](int count) { return count >= 1 ? std::optional<std::string>(std::to_string(count)) : std::nullopt; })
        .bind(moduleOutput_.countProduct)
        .disposed(bag_);
}

void CartViewModel::fetchCart() { follow(dp.cartService->getCart()); }

void CartViewModel::addItem(const std::string& productId, const corvel::Decimal& quantity) {
    follow(dp.cartService->addCartItem(productId, quantity));
}

void CartViewModel::removeItem(const std::string& productId) { follow(dp.cartService->removeCartItem(productId)); }

// Runs a service call under the shared activity flag. The cart is not handled here, as a
// successful call brings no value with it.
void CartViewModel::follow(const rx::Completable& call) {
    // Counted before subscribing, because a call may finish during subscribe and its handler
    // lowers the count. With two overlapping calls the count goes 1, 2, 1, 0, and activity ends
    // only at the last step.
    ++requestsRunning_;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    call.subscribe(
            [weakSelf] {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->lastFetchFailed_ = false;
                if (--self->requestsRunning_ == 0) self->bindings_.networkActivity.accept(false);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->lastFetchFailed_ = true;
                if (--self->requestsRunning_ == 0) self->bindings_.networkActivity.accept(false);
                // Sent after the count is settled, so when this was the last call the activity has
                // ended before the error is shown.
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// Read from the account service each time, so a cart that is applied again follows the contract
// stored at that moment.
bool CartViewModel::hasNoContract() const { return !dp.accountService->storedContract(); }

// Publishes one cart to all bindings. The total appears only if each line is fully available, no
// contract is stored and the cart has a total price; one line not available in the region is
// enough to hide it.
void CartViewModel::applyCart(const Cart& cart) {
    const bool allAvailable = std::all_of(cart.items.begin(), cart.items.end(), fullyAvailable);
    bindings_.totalAmount.accept(allAvailable && hasNoContract() && cart.totalPrice
                                     ? std::optional<std::string>(formattedPrice(*cart.totalPrice, kRoubleSuffix))
                                     : std::nullopt);
    // Lines and suggestions go out one after the other, so rows may be built twice for one cart,
    // first with the new lines and the previous suggestions. The second pass settles the list.
    cartItems_.accept(cart.items);
    suggestions_.accept(cart.suggestions);
    // Comes last, so the lines are already published when it turns true; the controller shows the
    // empty state only from then on. It is never set back to false here, and later carts skip it.
    if (!bindings_.isCartLoaded.value()) bindings_.isCartLoaded.accept(true);
}

std::vector<CartItem> CartViewModel::sortItems(std::vector<CartItem> items) {
    // Keeps the given order within both groups: with A and D unavailable, A, B, C, D becomes B, C,
    // A, D.
    std::stable_partition(items.begin(), items.end(), fullyAvailable);
    return items;
}

bool CartViewModel::canCreateRequest(const std::vector<CartItem>& items) {
    // An empty list gives true, but the button can't be tapped then, as the controller turns off
    // the block that holds it.
    return std::all_of(items.begin(), items.end(), fullyAvailable);
}

// Puts the lines first and the suggestions after them. Each endRebuild follows the append steps,
// when the outputs for all current rows have been asked for.
Rows CartViewModel::makeRows(const std::vector<CartItem>& items, const std::vector<ProductShort>& suggestions) {
    Rows rows;
    rows.reserve(items.size() + suggestions.size());
    appendItemCells(rows, items);
    appendSuggestionCells(rows, suggestions);
    lineOutputs_.endRebuild();
    suggestionOutputs_.endRebuild();
    return rows;
}

// Connects one line's taps to the commands. The product is read from its relay at the moment of
// the tap, so a row kept across updates sends the relay's current product rather than the one it
// was bound with.
void CartViewModel::bindLine(const CartItemView::Output& output, const rx::BehaviorRelay<ProductShort>& product,
                             rx::DisposeBag& bag) const {
    output.tap.asObservable().withLatestFrom(product.asObservable()).bind(commands_.showProduct).disposed(bag);
    output.tapDelete.asObservable()
        .withLatestFrom(product.asObservable(), [](rx::Unit, const ProductShort& shown) { return shown.id; })
        .bind(commands_.deleteProduct)
        .disposed(bag);
}

void CartViewModel::bindSuggestion(const CartSuggestionItemView::Output& output,
                                   const rx::BehaviorRelay<ProductShort>& product, rx::DisposeBag& bag) const {
    // Opens the product as a line does, whereas the action button below adds it to the cart.
    output.tapOnView.asObservable().withLatestFrom(product.asObservable()).bind(commands_.showProduct).disposed(bag);
    output.action.asObservable().withLatestFrom(product.asObservable()).bind(commands_.addSuggestionToCart).disposed(bag);
}

void CartViewModel::appendItemCells(Rows& rows, const std::vector<CartItem>& items) {
    const bool noContract = hasNoContract();
    bool first = true;
    // Goes over a sorted copy, so the title lands on the first line as displayed, which may not be
    // the first one the service sent.
    for (const CartItem& item : sortItems(items)) {
        std::optional<std::string> groupTitle;
        if (first) {
            // Counts the lines, not their quantities: two lines of five pieces each are titled
            // with 2. The count also selects the plural form.
            const auto count = std::int64_t(items.size());
            groupTitle = std::to_string(count) + " " +
                         pluralForm(LocalizationService::localized("cart_main_product_items_title"), count);
        }
        first = false;
        rows.push_back(std::make_shared<CartItemCell>(
            CartItemCell::Model{.id = item.product.id,
                                .model = makeItemModel(item, noContract, groupTitle),
                                .output = lineOutputs_(item.product.id, item.product)}));
    }
}

void CartViewModel::appendSuggestionCells(Rows& rows, const std::vector<ProductShort>& products) {
    for (std::size_t i = 0; i < products.size(); ++i) {
        const ProductShort& product = products[i];
        // Only the first suggestion carries the heading, and with no suggestions there is no
        // heading either.
        rows.push_back(std::make_shared<CartSuggestionItemCell>(
            CartSuggestionItemCell::Model{.id = product.id,
                                          .model = makeSuggestionModel(product, i == 0, false, hasNoContract()),
                                          .output = suggestionOutputs_(product.id, product)}));
    }
}

CartItemView::Model CartViewModel::makeItemModel(const CartItem& item, bool hasNoContract,
                                                 std::optional<std::string> groupTitle) {
    std::string quantity = item.quantity.toString();
    // A quantity that reads "2" with the unit "kg" becomes "2 kg"; without a unit the number
    // stands alone.
    if (item.product.measureUnit) quantity += " " + item.product.measureUnit->shortTitle;
    std::optional<std::string> blockReason;
    // The region is checked first, so a line that fails both tests names the region as its reason.
    // A fully available line has no reason.
    if (!item.isAvailableRegion)
        blockReason = LocalizationService::localized("cart_priceView_notAvailableRegion_title");
    else if (!item.isAvailable)
        blockReason = LocalizationService::localized("cart_priceView_notAvailable_title");
    return CartItemView::Model{.description = item.product.title,
                               .itemsInBascket = std::move(quantity),
                               .price = cartPrice(item.product, hasNoContract),
                               .blockReason = std::move(blockReason),
                               .displaySeparator = false,
                               .groupTitle = std::move(groupTitle)};
}

CartSuggestionItemView::Model CartViewModel::makeSuggestionModel(const ProductShort& product, bool isFirst,
                                                                 bool displaySeparator, bool hasNoContract) {
    return CartSuggestionItemView::Model{
        .description = product.title,
        .price = cartPrice(product, hasNoContract),
        .displaySeparator = displaySeparator,
        .groupTitle = isFirst ? std::optional<std::string>(LocalizationService::localized("cart_main_suggestion_title"))
                              : std::nullopt};
}
