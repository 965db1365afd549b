/*
 * Joins the product list's inputs and commands to a page loader, and the loader's results to the
 * tiles and bindings. Setup stores the inputs, wires the commands, then binds a loader: one for
 * promotions, another for categories and searches. A new category, sort order or search text sets
 * parameters on the latter and ends in selectSort, which empties the tiles and asks for the first
 * page. Loaded items come back through the subscriptions made in bindLoader. Handlers reach the
 * view model through weak pointers, and bag_ holds the subscriptions.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "platform/rx/Binder.h"

using corvel::ProductCategory;
using corvel::ProductShort;
using Direction = corvel::ObjectListSort::SortDirectionType;

// The binding can't run in the constructor: weak_from_this yields an empty pointer until a
// shared_ptr owns the object. The constructor is protected, so std::make_shared couldn't reach it
// and plain new is used.
std::shared_ptr<ProductsListViewModel> ProductsListViewModel::create(Dependencies dependencies,
                                                                     ModuleInput moduleInput) {
    std::shared_ptr<ProductsListViewModel> viewModel(
        new ProductsListViewModel(std::move(dependencies), std::move(moduleInput)));
    auto& self = *viewModel;
    // The list itself refreshes the tiles on contract and favourite changes, from what its loader holds.
    self.tiles_ = ProductTiles::create({.cartService = self.dp.cartService,
                                        .accountService = self.dp.accountService,
                                        .favoritesService = self.dp.favoritesService},
                                       {.tiles = self.bindings_.products,
                                        .networkActivity = self.bindings_.networkActivity,
                                        .error = self.bindings_.error,
                                        .resetCellAtIndex = self.bindings_.resetCellAtIndex,
                                        .editCount = self.bindings_.editCount,
                                        .product = self.moduleOutput_.product},
                                       {.followsFavorites = false, .followsContract = false});
    // The order matters. tiles_ is set before this because bindLoader takes a weak pointer to it
    // and selectSort calls it. bindInput precedes bindKind, which reads promotion_ to decide
    // whether to bind the product loader.
    self.bindInput();
    self.bindCommands();
    self.bindKind();
    return viewModel;
}

ProductsListViewModel::~ProductsListViewModel() {
    logRelease("ProductsListViewModel");
}

// Keeps the latest inputs for handlers that run later: changeFilter needs category_ and filter_,
// while search and the found-count line need searchName_. No loading starts here; bindKind
// subscribes to the same inputs for that.
void ProductsListViewModel::bindInput() {
    const auto weakSelf = weak_from_this();
    moduleInput_.category.asObservable()
        .subscribe([weakSelf](const ProductCategory& category) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->bindings_.categoryTitle.accept(category.title);
            self->category_ = category;
        })
        .disposed(bag_);
    moduleInput_.filter.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<corvel::ProductFilterShort>>& filter) {
            const auto self = weakSelf.lock();
            if (self && filter) self->filter_ = filter;
        })
        .disposed(bag_);
    moduleInput_.promotion.asObservable()
        .subscribe([weakSelf](const std::optional<corvel::Promotion>& promotion) {
            if (const auto self = weakSelf.lock()) self->promotion_ = promotion;
        })
        .disposed(bag_);
    moduleInput_.searchString.asObservable()
        .subscribe([weakSelf](const std::optional<std::string>& text) {
            if (const auto self = weakSelf.lock()) self->searchName_ = text;
        })
        .disposed(bag_);
}

void ProductsListViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    commands_.changeContract.asObservable().bind(moduleOutput_.contract).disposed(bag_);
    commands_.selectedSortIndex.asObservable()
        .bind(rx::Binder<int>(weakSelf,
                              [](ProductsListViewModel& self, int index) {
                                  // With the four sort types, 0 to 3 pass. When the list was
                                  // created for a promotion, sortTypes_ is empty and no index
                                  // does.
                                  if (index < 0 || std::size_t(index) >= self.sortTypes_.size()) return;
                                  // The drop-down shows what the list really has, also after a later cancel.
                                  self.bindings_.selectedSortIndex.accept(index);
                                  self.selectSort(index);
                              }))
        .disposed(bag_);
    commands_.changeFilter.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            const auto self = weakSelf.lock();
            // The filter request needs a category, so without one it is dropped. With a category
            // but no filter yet, an empty list goes out.
            if (!self || !self->category_) return;
            self->moduleOutput_.filter.accept({*self->category_, self->filter_.value_or(std::vector<corvel::ProductFilterShort>{})});
        })
        .disposed(bag_);
    commands_.search.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->moduleOutput_.search.accept(self->searchName_);
        })
        .disposed(bag_);
    commands_.changeCount.asObservable()
        .subscribe([weakSelf](const std::pair<std::string, corvel::Decimal>& change) {
            if (const auto self = weakSelf.lock()) self->tiles_->changeCount(change.first, change.second);
        })
        .disposed(bag_);
}

void ProductsListViewModel::bindKind() {
    const auto weakSelf = weak_from_this();
    // Both calls come before the subscriptions below. selectSort returns early while sortTypes_ is
    // empty, so a category or search handled sooner would start no fetch.
    if (!promotion_) {
        bindLoader(dp.productDataSource);
        offerSortTypes();
    }
    moduleInput_.category.asObservable()
        .subscribe([weakSelf](const ProductCategory& category) {
            const auto self = weakSelf.lock();
            if (!self) return;
            // The id has to be set before selectSort, which starts the request at once. Index 0 is
            // title ascending, so a new category drops the order chosen earlier.
            self->dp.productDataSource->categoryId = category.id;
            self->bindings_.selectedSortIndex.accept(0);
            self->selectSort(0);
        })
        .disposed(bag_);
    moduleInput_.filter.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<corvel::ProductFilterShort>>& filter) {
            const auto self = weakSelf.lock();
            if (!self) return;
            const bool narrows = filter && !filter->empty();
            self->bindings_.isSelectedFilter.accept(narrows);
            if (narrows) self->dp.productDataSource->filters = filter;
        })
        .disposed(bag_);
    moduleInput_.searchString.asObservable()
        .subscribe([weakSelf](const std::optional<std::string>& text) {
            const auto self = weakSelf.lock();
            if (!self) return;
            if (text) self->startSearch(*text);
            self->bindings_.nameProductSearch.accept(text);
        })
        .disposed(bag_);
    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    moduleInput_.promotion.asObservable()
        .compactMap()
        .subscribe([weakSelf](const corvel::Promotion& promotion) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->startPromotion(promotion);
            self->bindings_.isPromotionProducts.accept(true);
        })
        .disposed(bag_);
}

// Connects one loader to the bindings, the tiles and the paging commands. The subscriptions stay
// in bag_ for the life of the view model, so a second call with the same loader would handle its
// pages and commands twice.
void ProductsListViewModel::bindLoader(const std::shared_ptr<Loader>& loader) {
    loader_ = loader;
    loader->newFetchCancelsPrevious = true;
    const auto& source = loader->bindings;
    // A reload of a list already shown keeps the grid and shows no spinner.
    source.isFetchingFirstPage.asObservable()
        .filter([items = source.items](bool fetching) {
            // False passes, so a spinner that was started also stops. True passes only when items
            // are absent or empty: with 20 items loaded, a refresh's true is dropped and its false
            // goes through.
            return !fetching || !items.value() || items.value()->empty();
        })
        .bind(bindings_.startPageActivity)
        .disposed(bag_);
    source.isFetchingMorePage.asObservable().bind(bindings_.morePageActivity).disposed(bag_);
    source.error.asObservable().bind(bindings_.error).disposed(bag_);
    const auto weakTiles = std::weak_ptr(tiles_);
    source.items.asObservable()
        .compactMap()
        .subscribe([weakTiles](const std::vector<ProductShort>& items) {
            if (const auto tiles = weakTiles.lock()) tiles->show(items);
        })
        .disposed(bag_);
    // Shows again the items the loader already holds, without a request; absent items count as an
    // empty list. The skip(1) below passes over the first value of each relay, so later changes
    // alone cause this.
    const auto refresh = [weakTiles, items = source.items](const auto&) {
        if (const auto tiles = weakTiles.lock()) tiles->show(items.value().value_or(std::vector<ProductShort>{}));
    };
    dp.accountService->selectedContractRelay.asObservable().skip(1).subscribe(refresh).disposed(bag_);
    dp.favoritesService->favoritesProductsIdsRelay.asObservable().skip(1).subscribe(refresh).disposed(bag_);
    commands_.fetchFirstPage.asObservable().bind(loader->commands.fetchFirstPage).disposed(bag_);
    commands_.fetchNextPage.asObservable()
        .bind(rx::Binder<rx::Unit>(std::weak_ptr<Loader>(loader), [](Loader& pages, rx::Unit) {
            const auto& state = pages.bindings;
            // If the end of the grid is reported again while a page is loading, that report is
            // dropped, as it is once no pages are left. The refresh command above has no such
            // guard.
            if (state.isFetchingFirstPage.value() || state.isFetchingMorePage.value() || !state.hasMorePages.value())
                return;
            pages.commands.fetchNextPage.accept(rx::Unit{});
        }))
        .disposed(bag_);
}

void ProductsListViewModel::offerSortTypes() {
    using Field = ProductShort::SortableField;
    // Position matters: the names are built in this order, and the index picked among them is
    // looked up here by selectSort. The first entry is also the default for a new category or
    // search.
    sortTypes_ = {{Field::title, Direction::asc}, {Field::title, Direction::desc},
                  {Field::price, Direction::asc}, {Field::price, Direction::desc}};
    std::vector<std::string> names;
    for (const auto& sort : sortTypes_) {
        const std::string field = sort.field == Field::title ? "title" : "price";
        names.push_back(LocalizationService::localized("sort_sortList_" + field +
                                                       (sort.direction == Direction::asc ? "_asc" : "_desc")));
    }
    bindings_.sortTypes.accept(std::move(names));
}

void ProductsListViewModel::selectSort(int index) {
    if (index < 0 || std::size_t(index) >= sortTypes_.size()) return;
    // The tiles are emptied at once, so items in the old order don't stay on screen during the
    // fetch.
    tiles_->show({});
    const auto& sort = sortTypes_[std::size_t(index)];
    // Set before the fetch, which would otherwise go out in the previous order. Index 2, for
    // example, gives the property price in ascending direction.
    dp.productDataSource->sortObject = corvel::ObjectListSort{
        .property = sort.field == ProductShort::SortableField::title ? "title" : "price", .direction = sort.direction};
    dp.productDataSource->commands.fetchFirstPage.accept(rx::Unit{});
}

void ProductsListViewModel::startPromotion(const corvel::Promotion& promotion) {
    // Bound before the fetch, so that its activity, errors and items have listeners. The promotion
    // id also has to be in place before the request.
    bindLoader(dp.promotionProductDS);
    dp.promotionProductDS->promotionId = promotion.id;
    bindings_.categoryTitle.accept(promotion.title);
    dp.promotionProductDS->commands.fetchFirstPage.accept(rx::Unit{});
}

void ProductsListViewModel::startSearch(const std::string& text) {
    // std::exchange returns the old flag, so the count is subscribed to on the first search and
    // not again; a second subscription would handle each count twice.
    if (!std::exchange(followsSearchCount_, true)) {
        dp.productDataSource->bindings.countItems.asObservable()
            .subscribe([weakSelf = weak_from_this()](std::int64_t count) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->showFoundCount(count);
                self->bindings_.isEmptySearch.accept(count == 0);
            })
            .disposed(bag_);
    }
    // The text must reach the loader before selectSort fetches. The resets follow the subscription
    // above, so they override a count delivered while subscribing and clear the last search's
    // title and empty block until a new count arrives.
    dp.productDataSource->searchName = text;
    bindings_.isHiddenFilter.accept(true);
    bindings_.isEmptySearch.accept(false);
    bindings_.searchTitle.accept("");
    bindings_.selectedSortIndex.accept(0);
    selectSort(0);
}

void ProductsListViewModel::showFoundCount(std::int64_t count) {
    if (!searchName_) return;
    if (count < 1) {
        bindings_.searchTitle.accept("");
        return;
    }
    // For a count of 3, the line is the title with the searched text filled in, then 3, then the
    // word form pluralForm picks for 3, parted by spaces.
    bindings_.searchTitle.accept(
        replacingPlaceholders(LocalizationService::localized("search_productsFoundCount_title"), *searchName_) + " " +
        std::to_string(count) + " " +
        pluralForm(LocalizationService::localized("search_productsFoundCount_pluralItem"), count));
}
