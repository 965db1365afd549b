/*
 * Loads the top categories in two chained requests, the categories and then the promotion count,
 * and publishes them as tiles. Both requests keep their subscriptions in loadBag_, while those in
 * bag_ last as long as the view model. The load ends in makeItems, which fills categories_ and the
 * tiles in one order so that a tapped position leads back to its category, or in handleFetchError,
 * which offers the retry. Retries and region changes start again at fetchCategories.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Resources/R.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "platform/rx/Binder.h"

using corvel::ProductCategory;

// Two steps are needed because weak_from_this() gives an empty pointer until a shared_ptr owns the
// object: wired from the constructor, the weak callbacks would find nobody to call. Commands are
// bound before the first load starts.
std::shared_ptr<CatalogViewModel> CatalogViewModel::create(Dependencies dependencies) {
    std::shared_ptr<CatalogViewModel> viewModel(new CatalogViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

CatalogViewModel::~CatalogViewModel() {
    logRelease("CatalogViewModel");
}

// Menu, contract and search taps pass straight to the module's outputs; a tile or a retry needs
// the view model. Those two hold it weakly, since bag_ belongs to it and a strong capture would
// make a cycle that keeps it alive.
void CatalogViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    commands_.selectItem.asObservable()
        .bind(rx::Binder<int>(weakSelf, [](CatalogViewModel& self, int index) { self.selectItem(index); }))
        .disposed(bag_);
    commands_.tapMenu.asObservable().bind(moduleOutput_.showMenu).disposed(bag_);
    commands_.changeContract.asObservable().bind(moduleOutput_.contract).disposed(bag_);
    commands_.retry.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->fetchCategories();
        })
        .disposed(bag_);
    commands_.searchTap.asObservable().bind(moduleOutput_.search).disposed(bag_);
}

void CatalogViewModel::setupBindings() {
    fetchCategories();
    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);

    // Pairs of (previous, current) region: the value held at subscription is only remembered; a move from one
    // region to another pops the flow to this screen and reloads it.
    auto previous = std::make_shared<std::optional<std::optional<corvel::Region>>>();
    dp.accountService->selectedRegionRelay.asObservable()
        .subscribe([weakSelf = weak_from_this(), previous](const std::optional<corvel::Region>& region) {
            // The outer optional of last is empty for the first value, the inner one when no
            // region was selected. The exchange runs before the checks, so a missing region is
            // remembered too: r1 to r2 reloads, but going from r2 through none to r1 does not, as
            // the value before r1 is then none.
            const auto last = std::exchange(*previous, region);
            if (!last || !*last || !region || (*last)->id == region->id) return;
            const auto self = weakSelf.lock();
            if (!self) return;
            self->moduleOutput_.popToRoot.accept(rx::Unit{});
            self->fetchCategories();
        })
        .disposed(bag_);
}

void CatalogViewModel::fetchCategories() {
    // Dropped first, so a late answer of the previous load cannot overwrite the state published
    // below.
    loadBag_ = rx::DisposeBag();
    bindings_.displayRetry.accept(false);
    bindings_.networkActivity.accept(true);
    bindings_.items.accept(std::vector<CatalogItemView::Model>{});
    const auto weakSelf = weak_from_this();
    dp.catalogAPI->categories(std::optional<std::string>())
        .subscribe(
            [weakSelf](const std::vector<ProductCategory>& categories) {
                if (const auto self = weakSelf.lock()) self->loadPromotionCount(categories);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleFetchError(error);
            })
        .disposed(loadBag_);
}

void CatalogViewModel::handleFetchError(const rx::Error& error) {
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
    // A new load cleared the grid, so after a failure nothing is shown whatever an earlier load held: the retry
    // block is the only way back.
    bindings_.displayRetry.accept(true);
}

void CatalogViewModel::loadPromotionCount(const std::vector<ProductCategory>& categories) {
    auto& loader = *dp.promotionDS;
    loader.newFetchCancelsPrevious = true;
    // Whichever of the count and the error comes first answers this load; the other is dropped.
    auto answered = std::make_shared<bool>(false);
    const auto weakSelf = weak_from_this();
    loader.bindings.countItems.asObservable()
        .subscribe([weakSelf, answered, categories](std::int64_t count) {
            if (std::exchange(*answered, true)) return;
            if (const auto self = weakSelf.lock()) self->applyCategories(categories, count);
        })
        .disposed(loadBag_);
    loader.bindings.error.asObservable()
        .subscribe([weakSelf, answered, categories](const rx::Error& error) {
            if (std::exchange(*answered, true)) return;
            if (const auto self = weakSelf.lock()) self->handlePromotionCountError(error, categories);
        })
        .disposed(loadBag_);
    // Sent last, so even an answer that came back at once would find both subscriptions in place.
    loader.commands.fetchFirstPage.accept(rx::Unit{});
}

void CatalogViewModel::applyCategories(std::vector<ProductCategory> categories, std::int64_t promotionCount) {
    bindings_.networkActivity.accept(false);
    // With a count of 3 the list c1, c2 becomes promotions, c1, c2: one extra entry, however many
    // promotions there are. With 0 it stays as it is.
    if (promotionCount >= 1) {
        const auto& settings = dp.globalSettings->settingsRelay.value();
        categories.insert(categories.begin(),
                          ProductCategory{.id = promotionCategoryId,
                                          .title = LocalizationService::localized("promotion_category_title"),
                                          .image = settings ? settings->promotionIcon : std::nullopt,
                                          .hasChilds = false});
    }
    makeItems(std::move(categories));
}

// A missing count costs only the promotion tile: the error is reported and the categories are
// still shown.
void CatalogViewModel::handlePromotionCountError(const rx::Error& error, std::vector<ProductCategory> categories) {
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
    makeItems(std::move(categories));
}

void CatalogViewModel::makeItems(std::vector<ProductCategory> categories) {
    categories_ = std::move(categories);
    const auto filesAddress = serverFilesAddress();
    std::vector<CatalogItemView::Model> items;
    items.reserve(categories_.size());
    for (const auto& category : categories_) {
        const bool isPromotion = category.id == promotionCategoryId;
        items.push_back(CatalogItemView::Model{
            .id = category.id,
            .title = category.title,
            .image = category.image ? std::optional(serverFileAddress(filesAddress, *category.image)) : std::nullopt,
            .placeholder = isPromotion ? R::image::icon_promotion_placeholder().image() : std::nullopt});
    }
    bindings_.items.accept(std::move(items));
    // A successful but empty answer also offers the retry, since there is no tile to tap.
    if (categories_.empty()) bindings_.displayRetry.accept(true);
}

void CatalogViewModel::selectItem(int index) {
    if (index < 0 || std::size_t(index) >= categories_.size()) return;
    const auto& category = categories_[std::size_t(index)];
    // Tested before hasChilds: the promotion entry has none and would otherwise open as a product
    // list. For promotions, c1 with children and c2 without, positions 0, 1 and 2 go to promotion,
    // category and products; 3 and -1 are out of range and ignored.
    if (category.id == promotionCategoryId)
        moduleOutput_.promotion.accept(rx::Unit{});
    else if (category.hasChilds)
        moduleOutput_.category.accept(category);
    else
        moduleOutput_.products.accept(category);
}
