/*
 * Connects the favourites view to its view model. On load it sets up refreshing and paging, binds
 * the view model's streams to the view and the view's events to the commands, and only then
 * reports that it has loaded. Tiles reach the grid as a single section through the data source,
 * while their heights are computed on request from the view model's current list. The quantity
 * input is a separate pop-up that the controller owns, with at most one held at a time. Delayed
 * work holds the controller weakly, since the screen may be gone when it runs.
 */
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"

#include <chrono>
#include <string>
#include <utility>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/ScrollStreams.h"

using uikit::CGFloat;
using namespace std::chrono_literals;

namespace {

// Puts all the tiles in one section. Its identity stays the same, so two successive lists are
// compared tile by tile instead of as an old section removed and a new one added.
std::vector<RxSectionModel> favoriteTileSections(const ProductTiles::CellModels& tiles) {
    std::vector<RxCellModel> cells;
    cells.reserve(tiles.size());
    for (const auto& tile : tiles) cells.push_back({tile});
    return {RxSectionModel{.items = std::move(cells), .title = "", .identity = "1"}};
}

}  // namespace

std::shared_ptr<FavoritesListViewController> FavoritesListViewController::create() {
    return std::shared_ptr<FavoritesListViewController>(new FavoritesListViewController());
}

// The cell factory captures nothing from the controller: the cell is chosen from the item's model
// alone, so each item must carry one.
FavoritesListViewController::FavoritesListViewController()
    : rxDataSource_(std::make_shared<RxCollectionViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxCollectionViewDataSource&, uikit::UICollectionView& collectionView, uikit::IndexPath indexPath,
             const RxCellModel& item) {
              return RxDataSource::dequeueCollectionCell(collectionView, indexPath, *item.model);
          })) {}

FavoritesListViewController::~FavoritesListViewController() {
    // The input lies in the window, outside this screen: it must not outlive it (a logout replaces the screen).
    countInput_.reset();
    logRelease("FavoritesListViewController");
}

// Builds the view on first use and returns the same one afterwards, so loadView() and the setup
// code work on a single instance whichever asks first.
const std::shared_ptr<FavoritesListView>& FavoritesListViewController::customView() {
    if (!customView_) customView_ = FavoritesListView::create();
    return customView_;
}

void FavoritesListViewController::loadView() {
    setView(customView());
}

void FavoritesListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before setupView(), because the refresh and paging setup already dereference the
    // view model.
    if (!viewModel_) platform::fatal("FavoritesListViewController has no view model");
    setupView();
    bind(viewModel_->bindings());
    bind(viewModel_->commands());
    // Sent last, so whatever the view model emits in response already has its subscribers.
    viewModel_->commands().viewDidLoad.accept(rx::Unit{});
}

void FavoritesListViewController::setupView() {
    setupRefresh();
    setupPaging();
    const auto& view = *customView();
    view.headerView()->setDisplayCentralContent(false);
    view.headerView()->centralContainer()->setHidden(true);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    if (!view.headerTop()) platform::fatal("FavoritesListView has no header top constraint");
    view.headerView()->observeScroll(view.cvGoodsItems(), *view.headerTop());
    view.lblTitle()->setText(LocalizationService::localized("favorites_title"));
    // The layout gets its tile heights from this controller, through heightForItem().
    view.itemsLayout()->setDelegate(
        std::static_pointer_cast<ProductListFlowLayoutDelegate>(sharedAs<FavoritesListViewController>()));
}

void FavoritesListViewController::setupRefresh() {
    const auto& view = customView();
    // Refreshes show the refresh control; the grid only fades in once, right after the screen is built.
    view->aivLoading()->setHidden(true);
    view->aivLoading()->setAlpha(0);
    // The animation holds the grid weakly and does nothing if the grid has gone.
    uikit::UIView::animate(0.3, [weakGrid = std::weak_ptr<uikit::UIView>(view->cvGoodsItems())] {
        if (const auto grid = weakGrid.lock()) grid->setAlpha(1);
    });
    uikit::controlEvent(view->refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(viewModel_->commands().fetchFirstPage)
        .disposed(bag_);
    // Only the end of loading matters here: the user's pull has already started the control, so
    // true is dropped and false stops it.
    viewModel_->bindings()
        .startPageActivity.asObservable()
        .filter([](bool isLoading) { return !isLoading; })
        .bind(rx::Binder<bool>(view->refreshControl(),
                               [](uikit::UIRefreshControl& control, bool) { control.endRefreshing(); }))
        .disposed(bag_);
}

void FavoritesListViewController::setupPaging() {
    // Offsets are watched only after 100 ms, so changes during the first layout, when the grid may
    // have little or no content, do not ask for a second page. The controller is looked up again
    // then, as it may have been released.
    platform::RunLoop::main().postAfter(100ms, [weakSelf = weakAs<FavoritesListViewController>()] {
        const auto self = weakSelf.lock();
        if (!self) return;
        uikit::contentOffset(self->customView()->cvGoodsItems())
            .bind(rx::Binder<uikit::CGPoint>(self, [](FavoritesListViewController& controller, uikit::CGPoint offset) {
                controller.loadNextPageIfNeeded(offset.y);
            }))
            .disposed(self->bag_);
    });
    viewModel_->bindings()
        .morePageActivity.asObservable()
        .bind(rx::Binder<bool>(customView()->footerActivityView(), [](FooterActivityView& footer, bool isLoading) {
            pagedList::showFooterActivity(footer, isLoading);
        }))
        .disposed(bag_);
}

// Runs on each change of offset, so it can send the command repeatedly while the list rests near
// its end. It keeps no record of pages already requested.
void FavoritesListViewController::loadNextPageIfNeeded(CGFloat offsetY) {
    if (pagedList::isScrolledToEnd(*customView()->cvGoodsItems(), offsetY))
        viewModel_->commands().fetchNextPage.accept(rx::Unit{});
}

void FavoritesListViewController::bind(const FavoritesListViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<FavoritesListViewController>();
    const auto& view = customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // A missing list is dropped and leaves the grid as it is, whereas an empty list goes through
    // and clears it. The sections are handed over on the main scheduler because applying them
    // changes the grid.
    uikit::bindItems(bindings.products.asObservable().compactMap().map(favoriteTileSections).observeOn(
                         rx::Scheduler::main()),
                     view->cvGoodsItems(), rxDataSource_)
        .disposed(bag_);
    bindings.contract.asObservable().bind(view->contractInfo()->contractBinder()).disposed(bag_);
    bindings.sortTypes.asObservable().bind(view->sortTypeView()->input.items).disposed(bag_);
    bindings.selectedSortIndex.asObservable().bind(view->sortTypeView()->input.selectedIndex).disposed(bag_);
    bindings.resetCellAtIndex.asObservable()
        .bind(rx::Binder<int>(view->cvGoodsItems(), [](uikit::UICollectionView& grid, int index) {
            // The list may have shrunk since the index was sent, and reloading an item past the
            // end is an error in a collection view. With 3 tiles, index 2 is reloaded and index 3
            // is ignored.
            if (index < grid.numberOfItems(0)) grid.reloadItems({{0, index}});
        }))
        .disposed(bag_);
    bindings.emptyViewHidden.asObservable().bind(uikit::hiddenBinding(std::static_pointer_cast<uikit::UIView>(view->emptyView()))).disposed(bag_);
    // One count feeds both the label and the tab badge, so they agree. Until a count is known
    // nothing is written; a count of 0 is written to the label but removes the badge.
    bindings.totalCount.asObservable()
        .compactMap()
        .bind(rx::Binder<int>(self, [](FavoritesListViewController& controller, int count) {
            controller.customView()->lblProductsCount()->setText(
                std::to_string(count) + " " +
                pluralForm(LocalizationService::localized("cart_main_product_items_title"), count));
            controller.updateTabBadge(count);
        }))
        .disposed(bag_);
    bindings.editCount.asObservable()
        .bind(rx::Binder<FavoritesListViewModelProtocol::EditCount>(
            self, [](FavoritesListViewController& controller, const FavoritesListViewModelProtocol::EditCount& edit) {
                controller.showCountInput(edit);
            }))
        .disposed(bag_);
}

// The opposite direction: user actions go straight into the view model's commands, with no logic
// in between.
void FavoritesListViewController::bind(const FavoritesListViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    view.sortTypeView()->output.endSelected.asObservable().bind(commands.selectedSortIndex).disposed(bag_);
    uikit::tap(view.emptyView()->btnCatalog()).bind(commands.gotoCatalog).disposed(bag_);
}

void FavoritesListViewController::updateTabBadge(int count) {
    // The configurator loads the view before the flow puts the controller into its navigation
    // stack, so an early count would find no navigation controller. The delay gives the flow time
    // to do that; if there is still none, this update is dropped.
    platform::RunLoop::main().postAfter(100ms, [weakSelf = weakAs<FavoritesListViewController>(), count] {
        const auto self = weakSelf.lock();
        if (!self) return;
        const auto navigation = self->navigationController();
        if (!navigation) return;
        // This is the navigation controller's own tab item, the one the coordinator gave its icon
        // and title.
        auto& item = navigation->tabBarItem();
        // An empty value removes the badge: 0 shows none, 7 shows "7".
        item.badgeValue = count < 1 ? std::nullopt : std::optional(std::to_string(count));
        item.badgeColor = UIConfig::shared().colors.blue.blue_004391;
    });
}

// Reads the view model's current list, not what the grid displays. New lists reach the grid
// through the main scheduler, so the two can differ in length for a moment; hence the range check.
// With 4 tiles, row 4 gives height 0. The section is ignored because there is only one.
uikit::CGFloat FavoritesListViewController::heightForItem(uikit::IndexPath indexPath, CGFloat width) {
    if (!viewModel_) return 0;
    const auto& tiles = viewModel_->bindings().products.value();
    if (!tiles || indexPath.row < 0 || std::size_t(indexPath.row) >= tiles->size()) return 0;
    // Only product tiles can be measured; a cell model of another type gets height 0.
    const auto tile = std::dynamic_pointer_cast<const ProductsItemCell>((*tiles)[std::size_t(indexPath.row)]);
    if (!tile) return 0;
    return customView()->tileHeight(tile->model().model, width);
}

void FavoritesListViewController::showCountInput(const FavoritesListViewModelProtocol::EditCount& edit) {
    // An input still open goes first, so that it cannot take the keyboard from the new one.
    countInput_.reset();
    countInput_ = CountInputPopUp::show({.screen = view(),
                                         .count = edit.count,
                                         .measureUnits = edit.measureUnits,
                                         .swipeArea = CountInputPopUp::SwipeArea::dimmer});
    // If no pop-up was created there is nothing to subscribe to, and the edit is dropped.
    if (!countInput_) return;
    // The subscriptions live in the pop-up's bag and end with it. In the screen's bag they would
    // pile up with each edit.
    auto& bag = countInput_->bag();
    countInput_->closeRequested()
        .subscribe([weakSelf = weakAs<FavoritesListViewController>()](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->hideCountInput();
        })
        .disposed(bag);
    // Captures the command and the product's id rather than the controller, so the quantity goes
    // to the product the input was opened for. Confirming does not close the input here; that
    // takes a close request.
    countInput_->confirmedCount()
        .subscribe([changeCount = viewModel_->commands().changeCount, productId = edit.productId](
                       const corvel::Decimal& quantity) { changeCount.accept({productId, quantity}); })
        .disposed(bag);
}

void FavoritesListViewController::hideCountInput() {
    // The member is cleared before close() runs, so a further call, even one made during closing,
    // finds nothing and does nothing. The local pointer keeps the pop-up alive until close()
    // returns.
    if (const auto popUp = std::exchange(countInput_, nullptr)) popUp->close();
}
