/*
 * Loads the full product for the card and turns it into ready-to-show values for the controller. A
 * product from the module input starts the load, the answer is kept in productFull_, and sending
 * that value again refreshes the card without the server, as after a contract change or a failed
 * quantity change. The quantity comes from the cart, except while the customer's own changes run,
 * which countChangesRunning_ tracks. Favourites, the certificate download and the related tiles
 * hang on the same product. Subscriptions hold the view model weakly and must be made after it is
 * owned by a shared_ptr.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Shell/Config/UIConfig.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Schedulers.h"

using corvel::Cart;
using corvel::Decimal;
using corvel::ProductFull;
using corvel::ProductShort;

namespace {

// The pattern of the price expiry date for the expiry line's text `line`: when the line already says "до" just
// before the date, the date goes in bare, so that the customer never reads "до До".
std::string priceExpiryPattern(std::string_view line) {
    const auto pieces = textPieces(line);
    const auto date = std::find_if(pieces.begin(), pieces.end(), [](const TextPiece& piece) { return piece.argument.has_value(); });
    std::string before;
    // Gathers the text in front of the first placeholder, or the whole line if it has none.
    // Trailing spaces are then cut, so that the word itself is the last thing compared.
    for (auto piece = pieces.begin(); piece != date; ++piece) before += piece->text;
    while (!before.empty() && before.back() == ' ') before.pop_back();
    for (const std::string_view word : {"до", "До", "ДО"}) {
        if (!before.ends_with(word)) continue;
        // The word must stand alone. "Цена до" is 13 bytes in UTF-8 and "до" is 4, so start is 9
        // and byte 8 is a space: the bare date is used. "Кредо" ends in the same letters, but the
        // byte before them belongs to another letter, so it does not count.
        const std::size_t start = before.size() - word.size();
        if (start == 0 || before[start - 1] == ' ') return "dd.MM.yyyy";
    }
    // The Cyrillic letters are not date pattern letters, so the formatter copies them as they are.
    return "До dd.MM.yyyy";
}

}  // namespace

// Wiring happens here and not in the constructor, because weak_from_this() gives an empty pointer
// until a shared_ptr owns the object. The tiles are made before setupBindings(), whose handler for
// suggestions uses them unchecked.
std::shared_ptr<ProductViewModel> ProductViewModel::create(Dependencies dependencies, ModuleInput moduleInput) {
    std::shared_ptr<ProductViewModel> viewModel(new ProductViewModel(std::move(dependencies), std::move(moduleInput)));
    auto& self = *viewModel;
    // A contract change shows the loaded product again, tiles included, so the tiles follow only the favourites.
    self.tiles_ = ProductTiles::create({.cartService = self.dp.cartService,
                                        .accountService = self.dp.accountService,
                                        .favoritesService = self.dp.favoritesService},
                                       {.tiles = self.bindings_.relatedProducts,
                                        .networkActivity = self.bindings_.networkActivity,
                                        .error = self.bindings_.error,
                                        .resetCellAtIndex = self.bindings_.resetCellAtIndex,
                                        .editCount = {},
                                        .product = self.moduleOutput_.product},
                                       {.opensCountInput = false, .followsContract = false});
    self.moduleInput_.title.asObservable().bind(self.bindings_.title).disposed(self.bag_);
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

ProductViewModel::~ProductViewModel() { logRelease("ProductViewModel"); }

void ProductViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    // A quantity that arrives before any product is known has no id to go with and is dropped.
    commands_.changeCount.asObservable()
        .subscribe([weakSelf](const Decimal& quantity) {
            const auto self = weakSelf.lock();
            if (!self || !self->product_.value()) return;
            self->changeCount(quantity, self->product_.value()->id);
        })
        .disposed(bag_);
    commands_.measureUnitIndex.asObservable().bind(selectedMeasureUnitIndex_).disposed(bag_);
    // Sends the current quantity and units as one pair, so the pop-up opens on the number the
    // counter shows.
    commands_.editCount.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock())
                self->bindings_.editCount.accept({self->productCount_.value(), self->measureUnits_.value()});
        })
        .disposed(bag_);
    // The choice itself is made outside the card; its result comes back through the account
    // service's selected contract.
    commands_.changeContract.asObservable().bind(moduleOutput_.contract).disposed(bag_);
    commands_.openCertificate.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->downloadCertificate();
        })
        .disposed(bag_);
    commands_.changeFavoriteState.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->changeFavoriteState();
        })
        .disposed(bag_);
}

void ProductViewModel::setupBindings() {
    const auto weakSelf = weak_from_this();
    // The quantity alone decides between the button and the counter: 0 means not in the cart, and
    // anything above it means added.
    productCount_.asObservable().map([](const Decimal& count) { return count > Decimal(0); }).bind(bindings_.isAddedToCart).disposed(bag_);
    productCount_.asObservable().bind(bindings_.count).disposed(bag_);
    moduleInput_.product.asObservable()
        .bind(rx::Binder<ProductShort>(weakSelf, [](ProductViewModel& self, const ProductShort& product) {
            self.fetchProductInfo(product.id);
        }))
        .disposed(bag_);
    // Keeps the short product at hand at once, so that quantity and favourite changes have an id
    // without waiting for the full one.
    moduleInput_.product.asObservable()
        .map([](const ProductShort& product) { return std::optional<ProductShort>(product); })
        .bind(product_)
        .disposed(bag_);

    const auto& contracts = dp.accountService->selectedContractRelay;
    contracts.asObservable().bind(bindings_.contract).disposed(bag_);
    // A new contract changes the prices: the loaded product is shown again, nothing is asked of the server.
    contracts.asObservable()
        .skip(1)
        .subscribe([weakSelf](const auto&) {
            if (const auto self = weakSelf.lock()) self->productFull_.accept(self->productFull_.value());
        })
        .disposed(bag_);

    const auto& cart = dp.cartService->cartRelay;
    // Runs when either side changes, so a product that arrives after the cart still gets its
    // quantity.
    rx::combineLatest(cart.asObservable(), moduleInput_.product.asObservable())
        .subscribe([weakSelf](const std::tuple<std::optional<Cart>, ProductShort>& latest) {
            if (const auto self = weakSelf.lock()) self->updateCount(std::get<0>(latest), std::get<1>(latest).id);
        })
        .disposed(bag_);
    productFull_.asObservable()
        .compactMap()
        .subscribe([weakSelf](const ProductFull& product) {
            if (const auto self = weakSelf.lock()) self->applyProductInfo(product);
        })
        .disposed(bag_);
    certificate_.asObservable()
        .map([](const std::optional<corvel::Certificate>& certificate) {
            return certificate ? std::optional<std::string>(certificate->title) : std::nullopt;
        })
        .bind(bindings_.certificateName)
        .disposed(bag_);
    certificate_.asObservable()
        .map([](const std::optional<corvel::Certificate>& certificate) { return certificate.has_value(); })
        .bind(bindings_.isShowCertificate)
        .disposed(bag_);

    const auto& favorites = dp.favoritesService->favoritesProductsIdsRelay;
    favorites.asObservable()
        .subscribe([weakSelf](const auto&) {
            if (const auto self = weakSelf.lock()) self->updateFavoriteState();
        })
        .disposed(bag_);
    // Missing or empty suggestions never reach the tiles, so the related block stays as it was.
    products_.asObservable()
        .compactMap()
        .filter([](const std::vector<ProductShort>& products) { return !products.empty(); })
        .subscribe([weakSelf](const std::vector<ProductShort>& products) {
            if (const auto self = weakSelf.lock()) self->tiles_->show(products);
        })
        .disposed(bag_);
}

// Raises both activity signs and takes them down on success and on failure alike; a path that
// missed one would leave the overlay up or the favourite button blocked.
void ProductViewModel::fetchProductInfo(const std::string& id) {
    bindings_.networkActivity.accept(true);
    bindings_.favoriteChangeActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.productAPI->getProductInfo(id)
        .delay(loadHold)
        .subscribe(
            [weakSelf](const ProductFull& product) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.favoriteChangeActivity.accept(false);
                // Sent on success only, so a first load that fails does not uncover an empty page.
                self->bindings_.isLoadStartData.accept(true);
                self->productFull_.accept(product);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.favoriteChangeActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// Reads the stored contract at the moment of the call, so a refresh after a contract change shows
// the right prices only if the contract is stored before the change is announced.
bool ProductViewModel::contractChosen() const { return dp.accountService->storedContract().has_value(); }

// Sends every part of the card from one product. It runs again for the same product after a
// contract or quantity error refresh, so its steps set values and do not add to earlier ones.
void ProductViewModel::applyProductInfo(const ProductFull& product) {
    const bool contract = contractChosen();
    const auto& colors = UIConfig::shared().colors;
    const std::optional<std::string> unit =
        product.measureUnit ? std::optional<std::string>(product.measureUnit->shortTitle) : std::nullopt;

    if (product.images) {
        std::vector<std::string> addresses;
        addresses.reserve(product.images->size());
        for (const auto& path : *product.images) addresses.push_back(serverFileAddress(dp.filesAddress, path));
        bindings_.images.accept(std::move(addresses));
    } else {
        bindings_.images.accept(std::nullopt);
    }
    const auto endDate = product.promotion ? product.promotion->endDate : std::nullopt;
    if (endDate) {
        // The fixed locale keeps the digits and calendar independent of the phone's settings,
        // while the day is counted in the phone's own time zone.
        const kits::DateFormatter formatter("dd.MM.yyyy", kits::Locale("en_US_POSIX"), kits::TimeZone::current());
        bindings_.promoExpireDate.accept(formatter.string(double(*endDate)));
    }
    certificate_.accept(product.certificate);

    uikit::NSAttributedString price;
    // Under a contract, or when the product has no price, a grey text stands in for the number. A
    // product at 100 with an old price of 120 shows both without a contract; with one it shows the
    // text, no old price and no price expiry, though the promotion date above is still sent.
    if (contract || !product.price) {
        price = uikit::NSAttributedString(
            LocalizationService::localized("cart_priceView_undefined_title"),
            {.font = UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 20),
             .foregroundColor = colors.grayscale.gray_828282});
    } else {
        price = attributedPrice(*product.price, unit, true, false, colors.grayscale.black_231F20);
    }
    std::optional<uikit::NSAttributedString> oldPrice;
    if (!contract && product.promotion && product.promotion->oldPrice)
        oldPrice = attributedPrice(*product.promotion->oldPrice, unit, true, true, colors.grayscale.gray_828282);
    std::optional<std::string> priceExpireDate;
    // Needs a price as well as an end date, since the line tells how long the shown price holds.
    if (!contract && endDate && product.price)
        priceExpireDate = kits::DateFormatter(priceExpiryPattern(LocalizationService::localized("products_card_priceExpireDate")))
                              .string(double(*endDate));
    bindings_.isAddToCartEnabled.accept(!product.regionRestrictions);
    bindings_.info.accept(ProductInfoView::Model{.name = product.title,
                                                 .regionRestrictions = product.regionRestrictions,
                                                 .measureRestrictions = product.measureRestrictions,
                                                 .preorderOnly = product.preorderOnly,
                                                 .price = std::move(price),
                                                 .oldPrice = std::move(oldPrice),
                                                 .priceExpireDate = std::move(priceExpireDate)});

    if (product.properties) {
        std::vector<ProductPropertiesView::Item> items;
        items.reserve(product.properties->size());
        for (const auto& property : *product.properties) items.push_back({property.title, property.value});
        bindings_.properties.accept(std::move(items));
    } else {
        bindings_.properties.accept(std::nullopt);
    }
    bindings_.productDescription.accept(product.description);

    // The main unit comes first and the additional ones follow in the server's order; with
    // neither, the pop-up gets an empty list.
    std::vector<corvel::MeasureUnit> units;
    if (product.measureUnit) units.push_back(*product.measureUnit);
    if (product.additionalMeasureUnits)
        units.insert(units.end(), product.additionalMeasureUnits->begin(), product.additionalMeasureUnits->end());
    measureUnits_.accept(std::move(units));
    bindings_.mainMeasureUnit.accept(unit.value_or(""));

    // A cart not yet loaded is passed as an empty one and gives 0, whereas updateCount() would
    // ignore a missing cart and keep the old quantity.
    updateCount(dp.cartService->cartRelay.value().value_or(Cart{}), product.id);
    if (product.label && product.label->title && !product.label->title->empty()) bindings_.label.accept(product.label);
    updateFavoriteState();
    products_.accept(product.suggestions);
}

// Sends a new quantity to the cart and keeps count of requests under way. With 2 and then 3 asked
// for quickly, the running count goes 1, 2; the first answer lowers it to 1 and the counter stays
// at 3, and the second lowers it to 0, which ends the activity sign and takes the quantity from
// the cart.
void ProductViewModel::changeCount(const Decimal& quantity, const std::string& productId) {
    // The counter shows the quantity asked for at once, a typed one too, until the cart answers.
    productCount_.accept(quantity);
    if (countChangesRunning_++ == 0) bindings_.countChangeActivity.accept(true);
    const auto weakSelf = weak_from_this();
    // Both outcomes go through here, so each request lowers the running count once. It returns the
    // locked view model, or null when the card is gone.
    const auto ended = [weakSelf] {
        const auto self = weakSelf.lock();
        if (self && --self->countChangesRunning_ == 0) self->bindings_.countChangeActivity.accept(false);
        return self;
    };
    dp.cartService->changeQuantity(productId, quantity)
        .subscribe(
            [ended] {
                // Carts answered while changes ran were not shown; the cart holds the newest answer now.
                const auto self = ended();
                // The product is known here, because the command handler lets no change through
                // without one.
                if (self && self->countChangesRunning_ == 0)
                    self->updateCount(self->dp.cartService->cartRelay.value(), self->product_.value()->id);
            },
            [ended](const rx::Error& error) {
                // The running count is lowered before the refresh below, since updateCount() does
                // nothing while it is above 0. If other changes are still running, the counter
                // waits for the last of them.
                const auto self = ended();
                if (!self) return;
                self->bindings_.error.accept(error);
                // The counter goes back to the cart's quantity.
                if (self->productFull_.value()) self->productFull_.accept(self->productFull_.value());
            })
        .disposed(bag_);
}

void ProductViewModel::updateCount(const std::optional<Cart>& cart, const std::string& productId) {
    // While the customer's own changes are on their way the counter keeps the quantity asked for: a cart
    // answered meanwhile may be older than the last tap.
    if (!cart || countChangesRunning_ > 0) return;
    const auto item = std::find_if(cart->items.begin(), cart->items.end(),
                                   [&productId](const corvel::CartItem& item) { return item.product.id == productId; });
    // A product that is not in the cart counts as 0, which brings the add-to-cart button back.
    productCount_.accept(item != cart->items.end() ? item->quantity : Decimal(0));
}

// Chooses between adding and removing by the favourites held at the moment of the tap. The icon is
// not changed here: it follows the favourites relay through updateFavoriteState(), so a failed
// change leaves it as it was.
void ProductViewModel::changeFavoriteState() {
    const auto& product = product_.value();
    if (!product) return;
    bindings_.favoriteChangeActivity.accept(true);
    const bool favorite = dp.favoritesService->favoritesProductsIdsRelay.value().contains(product->id);
    const auto change = favorite ? dp.favoritesService->removeFromFavorites(product->id)
                                 : dp.favoritesService->addToFavorites(product->id);
    const auto weakSelf = weak_from_this();
    change
        .subscribe(
            [weakSelf] {
                if (const auto self = weakSelf.lock()) self->bindings_.favoriteChangeActivity.accept(false);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.favoriteChangeActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// Called for changed favourites and for a shown product, because either may come first; without a
// product there is nothing to look up.
void ProductViewModel::updateFavoriteState() {
    const auto& product = product_.value();
    if (!product) return;
    bindings_.isFavorite.accept(dp.favoritesService->favoritesProductsIdsRelay.value().contains(product->id));
}

void ProductViewModel::downloadCertificate() {
    const auto& certificate = certificate_.value();
    // A tap does nothing when the product has no certificate or no file service was supplied.
    if (!certificate || !dp.fileService) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    // Replacing the bag cancels a download still running, so repeated taps end in one share sheet
    // and not several.
    certificateBag_ = rx::DisposeBag();
    dp.fileService->downloadPublishedFile(certificate->url, certificate->title)
        .subscribe(
            [weakSelf](const FileModel& file) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // A file without a local address ends the activity sign but opens no share sheet.
                if (file.fileUrl) self->bindings_.certificateFile.accept(*file.fileUrl);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(certificateBag_);
}
