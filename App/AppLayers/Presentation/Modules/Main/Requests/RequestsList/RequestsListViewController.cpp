/*
 * Connects the request list's view to its view model in both directions: states flow into the
 * table, header and spinners, and taps, pulls and scrolling flow back as commands. Loading the
 * view needs a view model already set; the table's data source is attached before cells are bound
 * to it. The subscriptions live in one bag owned by the controller. Loading and emptiness both
 * affect the table's visibility, so the last emptiness is remembered and applied again when a
 * first page load ends. Row heights seen on screen are reused as estimates.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"

#include <chrono>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/ScrollStreams.h"

namespace {

using CellList = std::vector<std::shared_ptr<const RequestCellModel>>;

// Wraps the cells in one section with a constant identity, so successive lists count as the same
// section with changed rows. An empty list still gives that section, with no rows in it.
std::vector<RxSectionModel> singleRequestSection(const CellList& cells) {
    RxSectionModel section{.items = {}, .title = "", .identity = "1"};
    section.items.reserve(cells.size());
    for (const auto& cell : cells) section.items.push_back(RxCellModel{cell});
    return {std::move(section)};
}

// In seconds.
constexpr uikit::TimeInterval fadeDuration = 0.3;

}  // namespace

std::shared_ptr<RequestsListViewController> RequestsListViewController::create() {
    std::shared_ptr<RequestsListViewController> controller(new RequestsListViewController());
    // The cell closure captures nothing, so the data source, which the controller owns, does not
    // hold the controller in return.
    controller->rxDataSource_ = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
    return controller;
}

RequestsListViewController::~RequestsListViewController() {
    logRelease("RequestsListViewController");
}

// Creates the view at first use and returns the same object afterwards, so loadView() and the
// binding methods work on one view.
const std::shared_ptr<RequestsListView>& RequestsListViewController::customView() {
    if (!customView_) customView_ = RequestsListView::create();
    return customView_;
}

void RequestsListViewController::loadView() {
    setView(customView());
}

void RequestsListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before setupViews(), which already reads the view model's commands and activity
    // states.
    if (!viewModel_) platform::fatal("RequestsListViewController has no view model");
    setupViews();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void RequestsListViewController::setupViews() {
    hideBackButtonTitle(*this);
    setupRefresh();
    setupPaging();
    const auto& view = *customView();
    // Taking a shared pointer to itself requires that a shared pointer owns the controller, which
    // create() ensures. The cast is valid because the object is of this class.
    const auto self = std::static_pointer_cast<RequestsListViewController>(sharedAs<uikit::UIViewController>());
    view.headerView()->setupBackButton(self);
    // The constraint is dereferenced on the next line, and it is missing if the view's constraint
    // step did not set it.
    if (!view.headerTop()) platform::fatal("RequestsListView has no header top constraint");
    view.headerView()->observeScroll(view.tvRequestList(), *view.headerTop());
    // Has to precede bindViewModel(), which starts pushing sections through this data source into
    // the table.
    view.tvRequestList()->setDataSource(rxDataSource_);
    view.tvRequestList()->setDelegate(std::static_pointer_cast<uikit::UITableViewDelegate>(self));
    setTitle(LocalizationService::localized("request_requestList_title"));
}

void RequestsListViewController::setupRefresh() {
    const auto& view = *customView();
    const auto& commands = viewModel_->commands();
    // A pull goes straight to the first page command; the control keeps spinning until
    // showFirstPageLoading() receives false.
    uikit::controlEvent(view.refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(commands.fetchFirstPage)
        .disposed(bag_);
    const auto self = std::static_pointer_cast<RequestsListViewController>(sharedAs<uikit::UIViewController>());
    viewModel_->bindings()
        .startPageActivity.asObservable()
        .bind(rx::Binder<bool>(self, [](RequestsListViewController& controller, bool loading) {
            controller.showFirstPageLoading(loading);
        }))
        .disposed(bag_);
}

// Shows the footer spinner with the paging state and, after a delay of 100 milliseconds, starts
// turning scrolling to the end into requests for the next page.
void RequestsListViewController::setupPaging() {
    const auto self = std::static_pointer_cast<RequestsListViewController>(sharedAs<uikit::UIViewController>());
    viewModel_->bindings()
        .morePageActivity.asObservable()
        .bind(rx::Binder<bool>(self, [](RequestsListViewController& controller, bool loading) {
            controller.showMorePageLoading(loading);
        }))
        .disposed(bag_);
    // The first offsets come from the layout of the freshly loaded screen, not from the customer.
    rx::timer(std::chrono::milliseconds(100))
        .subscribe([weakSelf = std::weak_ptr<RequestsListViewController>(self)](int) {
            const auto controller = weakSelf.lock();
            if (!controller) return;
            const auto table = controller->customView()->tvRequestList();
            const std::weak_ptr<uikit::UITableView> weakTable = table;
            // Each offset that passes the end test sends the command, so one scroll that stays at
            // the end can send it several times.
            uikit::contentOffset(table)
                .filter([weakTable](const uikit::CGPoint& offset) {
                    const auto list = weakTable.lock();
                    return list && pagedList::isScrolledToEnd(*list, offset.y);
                })
                .map([](const uikit::CGPoint&) { return rx::Unit{}; })
                .bind(controller->viewModel_->commands().fetchNextPage)
                .disposed(controller->bag_);
        })
        .disposed(bag_);
}

void RequestsListViewController::bindViewModel(const RequestsListViewModelProtocol::Bindings& bindings) {
    const auto self = std::static_pointer_cast<RequestsListViewController>(sharedAs<uikit::UIViewController>());
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // A missing list is dropped and leaves the table as it is, whereas an empty list passes and
    // removes the rows.
    bindings.requestCells.asObservable()
        .compactMap()
        .bind(rx::Binder<CellList>(self, [](RequestsListViewController& controller, const CellList& cells) {
            controller.rxDataSource_->setSections(*controller.customView()->tvRequestList(), singleRequestSection(cells));
        }))
        .disposed(bag_);
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
    bindings.sortTypes.asObservable().bind(view.sortTypeView()->input.items).disposed(bag_);
    bindings.selectedSortIndex.asObservable().bind(view.sortTypeView()->input.selectedIndex).disposed(bag_);
    // The binding sets the hidden flag, so the state is inverted: a selected filter gives false
    // and the dot appears.
    bindings.isSelectedFilter.asObservable()
        .map([](bool selected) { return !selected; })
        .bind(uikit::hiddenBinding(view.selectedIndicator()))
        .disposed(bag_);
    // Inverted for the same reason: the transactions button is hidden when the state is false.
    bindings.displayTransactions.asObservable()
        .map([](bool display) { return !display; })
        .bind(uikit::hiddenBinding(view.btnTransactions()))
        .disposed(bag_);
    bindings.isEmpty.asObservable()
        .bind(rx::Binder<bool>(self, [](RequestsListViewController& controller, bool empty) { controller.showEmpty(empty); }))
        .disposed(bag_);
}

void RequestsListViewController::bindCommands(const RequestsListViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    uikit::tap(view.btnTransactions()->btnAction()).bind(commands.paymentHistory).disposed(bag_);
    // A choice travels in a circle: it goes to the view model as a command, and the view model's
    // selected index comes back to the drop-down through bindViewModel().
    view.sortTypeView()->output.endSelected.asObservable().bind(commands.selectedSortIndex).disposed(bag_);
    uikit::tap(view.btnRequestFilter()).bind(commands.changeFilter).disposed(bag_);
}

// Start and end of a load both pass through here, but the steps after the return belong to the end
// alone. They stop the central spinner and the pull control together, so it does not matter which
// of them accompanied the load.
void RequestsListViewController::showFirstPageLoading(bool loading) {
    const auto& view = *customView();
    pagedList::showStartPageActivity(*view.aivLoading(), *view.tvRequestList(), loading);
    if (loading) return;
    view.aivLoading()->stopAnimating();
    view.refreshControl()->endRefreshing();
    // An empty list keeps its table out of sight behind the empty text.
    if (showsEmpty_) showEmpty(true);
}

void RequestsListViewController::showMorePageLoading(bool loading) {
    pagedList::showFooterActivity(*customView()->footerActivityView(), loading);
}

// Fades the empty text and the table in opposite directions: true gives alphas of 1 and 0, false
// gives 0 and 1.
void RequestsListViewController::showEmpty(bool empty) {
    // Stored before the animation so that the end of a later first page load can apply the empty
    // state again.
    showsEmpty_ = empty;
    const auto& view = *customView();
    // Weak pointers keep the animation block from extending the life of the views; a view that is
    // gone is skipped.
    const std::weak_ptr<uikit::UIView> container = view.emptyTitleContainer();
    const std::weak_ptr<uikit::UITableView> table = view.tvRequestList();
    uikit::UIView::animate(fadeDuration, [container, table, empty] {
        if (const auto emptyText = container.lock()) emptyText->setAlpha(empty ? 1 : 0);
        if (const auto list = table.lock()) list->setAlpha(empty ? 0 : 1);
    });
}

void RequestsListViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell,
                                             uikit::IndexPath indexPath) {
    // Records the height the row really has when it comes on screen, for use by
    // estimatedHeightForRow(). It is stored by position, not by request, so after the list changes
    // an estimate can stem from another card.
    heightDictionary_.store(indexPath, cell.frame().height());
}

std::optional<uikit::CGFloat> RequestsListViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                                uikit::IndexPath indexPath) {
    // Affects the table's guess for rows not yet laid out, such as its scroll extent, and not the
    // final height of a row.
    return heightDictionary_.estimate(indexPath);
}
