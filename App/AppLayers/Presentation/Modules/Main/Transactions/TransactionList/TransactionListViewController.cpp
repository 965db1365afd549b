/*
 * Connects the payments view to its view model. Rows, sort titles, loading states and errors flow
 * from the bindings into the views, while pulls, scrolling and sort choices flow back as commands.
 * The wiring is done once, in viewDidLoad, and needs the view model to be set by then. Most
 * subscriptions last as long as the controller, but the full-screen spinner's has a bag of its own
 * that is emptied when the first load ends.
 */
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewController.h"

#include <chrono>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/ScrollStreams.h"

using uikit::CGFloat;

namespace {

// Puts all rows into one section whose identity is always "1", so an update is seen as a change of
// rows within the same section and not as a new section. An empty list still gives that section,
// with no cells.
std::vector<RxSectionModel> transactionSections(const std::vector<TransactionCellModel>& rows) {
    std::vector<RxCellModel> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) cells.push_back({std::make_shared<const TransactionCellModel>(row)});
    return {RxSectionModel{.items = std::move(cells), .title = "", .identity = "1"}};
}

}  // namespace

std::shared_ptr<TransactionListViewController> TransactionListViewController::create() {
    return std::shared_ptr<TransactionListViewController>(new TransactionListViewController());
}

// The data source is made with the controller, before there is a table. Its closure gets the table
// and the item on each call and captures nothing, so it cannot keep the controller alive.
TransactionListViewController::TransactionListViewController()
    : rxDataSource_(std::make_shared<RxTableViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath,
             const RxCellModel& item) { return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model); })) {}

TransactionListViewController::~TransactionListViewController() {
    logRelease("TransactionListViewController");
}

// loadView and the wiring both go through here, so they work on the same view whichever asks
// first.
const std::shared_ptr<TransactionListView>& TransactionListViewController::customView() {
    if (!customView_) customView_ = TransactionListView::create();
    return customView_;
}

void TransactionListViewController::loadView() {
    setView(customView());
}

void TransactionListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the wiring, because setupViews already reads the view model's bindings.
    if (!viewModel_) platform::fatal("TransactionListViewController has no view model");
    setupViews();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void TransactionListViewController::setupViews() {
    hideBackButtonTitle(*this);
    bindStartPageActivity();
    bindMorePageActivity();
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    if (!view.headerTop()) platform::fatal("TransactionListView has no header top constraint");
    // The header needs both the table to watch and the constraint to move, so this can only follow
    // the creation of the whole view.
    view.headerView()->observeScroll(view.tvTransactionList(), *view.headerTop());
    setTitle(LocalizationService::localized("transactionList_title"));
    view.tvTransactionList()->setDelegate(std::static_pointer_cast<uikit::UITableViewDelegate>(
        sharedAs<TransactionListViewController>()));
}

// Wires two consumers to one loading state: the full-screen spinner, which stops listening after
// the first load, and the refresh control, which listens for as long as the screen lives.
void TransactionListViewController::bindStartPageActivity() {
    const auto& bindings = viewModel_->bindings();
    const auto self = sharedAs<TransactionListViewController>();
    // Kept in a local at first, since the callback may run during bind and empty the bag this
    // subscription is meant for.
    auto spinner = bindings.startPageActivity.asObservable().bind(
        rx::Binder<bool>(self, [](TransactionListViewController& controller, bool isLoading) {
            controller.showStartPageActivity(isLoading);
        }));
    // A page that arrived before the view loaded ends the spinner's part during the subscription itself.
    if (startPageActivityBag_)
        spinner.disposed(*startPageActivityBag_);
    else
        spinner.dispose();
    // A pull asks for the first page without clearing the rows, so the old ones stay until the new
    // ones arrive. A change of sort clears them first.
    uikit::controlEvent(customView()->refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(viewModel_->commands().fetchFirstPage)
        .disposed(bag_);
    // Only the end of a load matters here. It ends the refreshing whether the load came from a
    // pull or from a sort.
    bindings.startPageActivity.asObservable()
        .filter([](bool isLoading) { return !isLoading; })
        .bind(rx::Binder<bool>(customView()->refreshControl(),
                               [](uikit::UIRefreshControl& control, bool) { control.endRefreshing(); }))
        .disposed(bag_);
}

// For the states true, false, true only the first two are handled: the false empties the bag,
// which ends the subscription from within its own callback.
void TransactionListViewController::showStartPageActivity(bool isLoading) {
    const auto& view = *customView();
    view.tvTransactionList()->setAlpha(isLoading ? 1 : 0);
    pagedList::showStartPageActivity(*view.aivLoading(), *view.tvTransactionList(), isLoading);
    // The spinner is for the first load only.
    if (!isLoading) startPageActivityBag_.reset();
}

void TransactionListViewController::bindMorePageActivity() {
    // Scrolling is watched only from 100 ms after loading on, so offsets set before that ask for
    // no page. The weak reference lets the screen go away during the wait, and then nothing is
    // subscribed.
    platform::RunLoop::main().postAfter(std::chrono::milliseconds(100),
                                        [weakSelf = weakAs<TransactionListViewController>()] {
                                            if (const auto self = weakSelf.lock()) self->observeContentOffset();
                                        });
    viewModel_->bindings()
        .morePageActivity.asObservable()
        .bind(rx::Binder<bool>(customView()->footerActivityView(), [](FooterActivityView& footer, bool isLoading) {
            pagedList::showFooterActivity(footer, isLoading);
        }))
        .disposed(bag_);
}

void TransactionListViewController::observeContentOffset() {
    uikit::contentOffset(customView()->tvTransactionList())
        .bind(rx::Binder<uikit::CGPoint>(sharedAs<TransactionListViewController>(),
                                         [](TransactionListViewController& controller, uikit::CGPoint offset) {
                                             controller.fetchNextPageIfNeeded(offset.y);
                                         }))
        .disposed(bag_);
}

// Runs for each offset, so one scroll near the end can send the command many times. The view model
// drops the ones that come during a load or after the last page.
void TransactionListViewController::fetchNextPageIfNeeded(CGFloat offsetY) {
    if (pagedList::isScrolledToEnd(*customView()->tvTransactionList(), offsetY))
        viewModel_->commands().fetchNextPage.accept(rx::Unit{});
}

void TransactionListViewController::bindViewModel(const TransactionListViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // compactMap skips the state in which there is no list yet, while an empty list passes and
    // clears the table. The rows are handed over on the main scheduler, where the table may be
    // changed.
    uikit::bindItems(bindings.transactions.asObservable().compactMap().map(transactionSections).observeOn(
                         rx::Scheduler::main()),
                     view.tvTransactionList(), rxDataSource_)
        .disposed(bag_);
    // Items before the index, so the chooser has its entries when it is told which one is
    // selected.
    bindings.sortTypes.asObservable().bind(view.sortTypeView()->input.items).disposed(bag_);
    bindings.selectedSortIndex.asObservable().bind(view.sortTypeView()->input.selectedIndex).disposed(bag_);
}

void TransactionListViewController::bindCommands(const TransactionListViewModelProtocol::Commands& commands) {
    // The choice comes back through the selectedSortIndex binding, so the chooser shows what the
    // view model accepted.
    customView()->sortTypeView()->output.endSelected.asObservable().bind(commands.selectedSortIndex).disposed(bag_);
}

void TransactionListViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell,
                                                uikit::IndexPath indexPath) {
    // A cell about to be shown has its real height. Keeping it makes later estimates for the same
    // index path match, which spares the table jumps when scrolling back.
    heightDictionary_.store(indexPath, cell.frame().size.height);
}

std::optional<CGFloat> TransactionListViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                            uikit::IndexPath indexPath) {
    return heightDictionary_.estimate(indexPath);
}
