/*
 * Connects the favourites screen's commands to the data source and services, and brings their
 * state back to the screen as tiles, sort titles, counts and activity flags. Loaded items travel
 * from the data source through products_ to showProducts, which hands them to tiles_. Choosing a
 * sort order, which viewDidLoad also does, sets the order on the data source and then asks for the
 * first page. The subscriptions live in bag_ and end with the model.
 */
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Binder.h"

using corvel::ObjectListSort;
using corvel::ProductShort;
using Direction = ObjectListSort::SortDirectionType;

namespace {

// A field other than price gets the title keys, so a new sort field needs its own branch here. For
// example, price with desc gives "sort_sortList_price_desc".
const char* favoritesSortTitleKey(ProductShort::SortableField field, Direction direction) {
    const bool ascending = direction == Direction::asc;
    if (field == ProductShort::SortableField::price)
        return ascending ? "sort_sortList_price_asc" : "sort_sortList_price_desc";
    return ascending ? "sort_sortList_title_asc" : "sort_sortList_title_desc";
}

// For background refreshes whose failure the user need not see: success and error are both
// dropped. The bag owns the subscription, so the work is not tied to a local variable here.
void ignoreOutcome(const rx::Completable& work, rx::DisposeBag& bag) {
    work.subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
}

}  // namespace

// The wiring cannot move into the constructor: weak_from_this() yields an empty pointer until a
// shared_ptr owns the object. The constructor is not public, hence the plain new instead of
// std::make_shared. No command can arrive before setupBindings has made tiles_, because the model
// is returned only afterwards.
std::shared_ptr<FavoritesListViewModel> FavoritesListViewModel::create(Dependencies dependencies) {
    std::shared_ptr<FavoritesListViewModel> viewModel(new FavoritesListViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

FavoritesListViewModel::~FavoritesListViewModel() {
    logRelease("FavoritesListViewModel");
}

void FavoritesListViewModel::bindCommands() {
    commands_.changeContract.asObservable().bind(moduleOutput_.contract).disposed(bag_);
    commands_.gotoCatalog.asObservable().bind(moduleOutput_.gotoCatalog).disposed(bag_);
    commands_.fetchFirstPage.asObservable().bind(dp.favoritesDataSource->commands.fetchFirstPage).disposed(bag_);
    // A second subscriber to the same command: the total count and the filtering of the list work
    // from the favourite ids, not from the loaded page, so a refresh must renew both.
    commands_.fetchFirstPage.asObservable()
        .bind(rx::Binder<rx::Unit>(weak_from_this(), [](FavoritesListViewModel& self, rx::Unit) {
            ignoreOutcome(self.dp.favoritesService->fetchFavoritesProductsIds(), self.bag_);
        }))
        .disposed(bag_);
    // Goes through a check instead of straight to the data source, since the end of the grid can
    // be reached while a page is still loading.
    commands_.fetchNextPage.asObservable()
        .bind(rx::Binder<rx::Unit>(weak_from_this(),
                                   [](FavoritesListViewModel& self, rx::Unit) { self.fetchNextPageIfPossible(); }))
        .disposed(bag_);
    commands_.selectedSortIndex.asObservable()
        .bind(rx::Binder<int>(weak_from_this(), [](FavoritesListViewModel& self, int index) { self.selectSort(index); }))
        .disposed(bag_);
    // The first load is a sort choice too: index 0 puts title ascending on the data source before
    // anything is fetched.
    commands_.viewDidLoad.asObservable()
        .bind(rx::Binder<rx::Unit>(weak_from_this(), [](FavoritesListViewModel& self, rx::Unit) { self.selectSort(0); }))
        .disposed(bag_);
    // The weak reference prevents a cycle: the subscription sits in bag_, which belongs to this
    // object, so a strong capture would keep the model alive for good.
    commands_.changeCount.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::pair<std::string, corvel::Decimal>& change) {
            if (const auto self = weakSelf.lock()) self->tiles_->changeCount(change.first, change.second);
        })
        .disposed(bag_);
}

void FavoritesListViewModel::setupBindings() {
    // The tiles feed this model's own relays; every action on a tile is addressed by its product's id.
    tiles_ = ProductTiles::create({.cartService = dp.cartService,
                                   .accountService = dp.accountService,
                                   .favoritesService = dp.favoritesService},
                                  {.tiles = bindings_.products,
                                   .networkActivity = bindings_.networkActivity,
                                   .error = bindings_.error,
                                   .resetCellAtIndex = bindings_.resetCellAtIndex,
                                   .editCount = bindings_.editCount,
                                   .product = moduleOutput_.product},
                                  // The list itself drops un-favourited products, so the tiles need not follow
                                  // the favourite ids; every listed product shows as a favourite.
                                  {.opensCountInput = true,
                                   .everyTileFavorite = true,
                                   .followsFavorites = false,
                                   .followsContract = true});

    const auto& source = *dp.favoritesDataSource;
    // A sort choice or a refresh asks for the first page without checking for a running load,
    // unlike the next-page path.
    dp.favoritesDataSource->newFetchCancelsPrevious = true;
    source.bindings.isFetchingFirstPage.asObservable().bind(bindings_.startPageActivity).disposed(bag_);
    source.bindings.isFetchingMorePage.asObservable().bind(bindings_.morePageActivity).disposed(bag_);
    source.bindings.error.asObservable().bind(bindings_.error).disposed(bag_);
    source.bindings.items.asObservable().bind(products_).disposed(bag_);
    // products_ starts without a value and compactMap skips that, so showProducts runs for real
    // lists only, an empty one included.
    products_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const std::vector<ProductShort>& products) {
            if (const auto self = weakSelf.lock()) self->showProducts(products);
        })
        .disposed(bag_);

    // Titles keep the order of sortTypes_, so a row in the chooser is also a valid index for
    // selectSort.
    sortTypes_.asObservable()
        .map([](const std::vector<RequestSortObject>& sorts) {
            std::vector<std::string> titles;
            for (const auto& sort : sorts)
                titles.push_back(LocalizationService::localized(favoritesSortTitleKey(sort.field, sort.direction)));
            return titles;
        })
        .bind(bindings_.sortTypes)
        .disposed(bag_);
    // The positions are what selectedSortIndex carries: 0 is title ascending, the order the screen
    // opens with, and 3 is price descending. Reordering these entries changes both.
    sortTypes_.accept({{ProductShort::SortableField::title, Direction::asc},
                       {ProductShort::SortableField::title, Direction::desc},
                       {ProductShort::SortableField::price, Direction::asc},
                       {ProductShort::SortableField::price, Direction::desc}});

    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    // Captures the data source rather than the model, so no weak reference is needed; dp holds the
    // same object anyway.
    dp.favoritesService->favoritesProductsIdsRelay.asObservable()
        .subscribe([source = dp.favoritesDataSource](const std::set<std::string>& ids) { source->keepFavorites(ids); })
        .disposed(bag_);
    // Ids alone carry no product data, so an added favourite can appear only by loading again, in
    // the order last set.
    dp.favoritesService->newFavoriteWasAddedRelay.asObservable()
        .bind(dp.favoritesDataSource->commands.fetchFirstPage)
        .disposed(bag_);
    // Counts the ids, not the tiles: with 12 favourites and a first page of 8, the screen still
    // says 12.
    dp.favoritesService->favoritesProductsIdsRelay.asObservable()
        .map([](const std::set<std::string>& ids) { return std::optional<int>(int(ids.size())); })
        .bind(bindings_.totalCount)
        .disposed(bag_);
    source.bindings.listIsEmpty.asObservable()
        .map([](bool isEmpty) { return !isEmpty; })
        .bind(bindings_.emptyViewHidden)
        .disposed(bag_);
}

void FavoritesListViewModel::showProducts(const std::vector<ProductShort>& products) {
    tiles_->show(products);
    // A listed product the shared favourite ids lack means those ids are stale.
    const auto& ids = dp.favoritesService->favoritesProductsIdsRelay.value();
    // One missing id is enough, and an empty list is never stale. The reverse is normal: ids
    // without a listed product may belong to pages not loaded yet.
    const bool stale = std::any_of(products.begin(), products.end(),
                                   [&ids](const ProductShort& product) { return !ids.contains(product.id); });
    if (stale) ignoreOutcome(dp.favoritesService->fetchFavoritesProductsIds(), bag_);
}

// An index outside sortTypes_ is ignored before anything changes. A valid one reloads the list
// even if it is the current one.
void FavoritesListViewModel::selectSort(int index) {
    const auto& sorts = sortTypes_.value();
    if (index < 0 || std::size_t(index) >= sorts.size()) return;
    // The chooser's Cancel goes back to this index: it must be the order the list is really in.
    bindings_.selectedSortIndex.accept(index);
    // Clears the old tiles at once, so they do not stand under the new order's title while the
    // first page loads.
    tiles_->show({});
    const auto& sort = sorts[std::size_t(index)];
    // Must come before fetchFirstPage, which carries no order of its own.
    dp.favoritesDataSource->sortObject =
        ObjectListSort{.property = std::string(corvel::toString(sort.field)), .direction = sort.direction};
    dp.favoritesDataSource->commands.fetchFirstPage.accept(rx::Unit{});
}

// A request made during a load or after the last page is dropped, not queued; the grid has to ask
// again later.
void FavoritesListViewModel::fetchNextPageIfPossible() {
    const auto& source = dp.favoritesDataSource->bindings;
    if (source.isFetchingFirstPage.value() || source.isFetchingMorePage.value() || !source.hasMorePages.value()) return;
    dp.favoritesDataSource->commands.fetchNextPage.accept(rx::Unit{});
}
