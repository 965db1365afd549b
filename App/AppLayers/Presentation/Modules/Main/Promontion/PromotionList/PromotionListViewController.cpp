/*
 * Connects the promotion list's view model to its view in both directions. Lists of row models
 * become table rows and loading flags drive the indicators, while pulls, scrolling, row taps and
 * the banner button become commands. The connections are made in viewDidLoad, so the view model
 * has to be set before the view loads, and they are held in bag_. Row heights are recorded as
 * cells appear and returned later as estimates.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewController.h"

#include <chrono>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/ScrollStreams.h"

using uikit::CGFloat;

namespace {

// Puts the rows into one untitled section, even when there are none. The constant identity marks
// each new list as the same section with other rows, not as a new section.
std::vector<RxSectionModel> promotionSections(const std::vector<PromotionCellModel>& rows) {
    std::vector<RxCellModel> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) cells.push_back({std::make_shared<const PromotionCellModel>(row)});
    return {RxSectionModel{.items = std::move(cells), .title = "", .identity = "1"}};
}

}  // namespace

// Uses new directly because the constructor is protected and out of reach for make_shared.
std::shared_ptr<PromotionListViewController> PromotionListViewController::create() {
    return std::shared_ptr<PromotionListViewController>(new PromotionListViewController());
}

PromotionListViewController::PromotionListViewController()
    : rxDataSource_(std::make_shared<RxTableViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath,
             const RxCellModel& item) { return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model); })) {}

PromotionListViewController::~PromotionListViewController() {
    logRelease("PromotionListViewController");
}

// Both loadView and the binding steps call this, so whichever comes first creates the view and the
// rest share it.
const std::shared_ptr<PromotionListView>& PromotionListViewController::customView() {
    if (!customView_) customView_ = PromotionListView::create();
    return customView_;
}

void PromotionListViewController::loadView() {
    setView(customView());
}

void PromotionListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before anything else because each of the steps below dereferences the view model.
    if (!viewModel_) platform::fatal("PromotionListViewController has no view model");
    setupViews();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void PromotionListViewController::setupViews() {
    hideBackButtonTitle(*this);
    bindStartPageActivity();
    bindMorePageActivity();
    setTitle(LocalizationService::localized("promotion_PromotionList_title"));
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // The constraint is dereferenced on the next line, so a view without its layout must stop
    // here.
    if (!view.headerTop()) platform::fatal("PromotionListView has no header top constraint");
    view.headerView()->observeScroll(view.tvPromotionList(), *view.headerTop());
    view.tvPromotionList()->setDelegate(
        std::static_pointer_cast<uikit::UITableViewDelegate>(sharedAs<PromotionListViewController>()));
}

// One loading flag has two uses: it switches between spinner and table, and its false value ends a
// pull-to-refresh.
void PromotionListViewController::bindStartPageActivity() {
    const auto& bindings = viewModel_->bindings();
    const auto& view = customView();
    bindings.startPageActivity.asObservable()
        .bind(rx::Binder<bool>(view, [](PromotionListView& view, bool isLoading) {
            pagedList::showStartPageActivity(*view.aivLoading(), *view.tvPromotionList(), isLoading);
        }))
        .disposed(bag_);
    // A pull sends the same command for the first page whether or not rows are already shown.
    uikit::controlEvent(view->refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(viewModel_->commands().fetchFirstPage)
        .disposed(bag_);
    // True values are dropped, so the refresh control keeps turning during the load and stops when
    // the flag falls, after a failure as well if the flag falls then.
    bindings.startPageActivity.asObservable()
        .filter([](bool isLoading) { return !isLoading; })
        .bind(rx::Binder<bool>(view->refreshControl(),
                               [](uikit::UIRefreshControl& control, bool) { control.endRefreshing(); }))
        .disposed(bag_);
}

// The footer indicator is bound at once, but scrolling is watched only after 100 ms, so offset
// changes during that time do not ask for a page. The weak reference lets the controller go away
// while the delayed call is still waiting.
void PromotionListViewController::bindMorePageActivity() {
    platform::RunLoop::main().postAfter(std::chrono::milliseconds(100),
                                        [weakSelf = weakAs<PromotionListViewController>()] {
                                            if (const auto self = weakSelf.lock()) self->observeContentOffset();
                                        });
    viewModel_->bindings()
        .morePageActivity.asObservable()
        .bind(rx::Binder<bool>(customView()->footerActivityView(), [](FooterActivityView& footer, bool isLoading) {
            pagedList::showFooterActivity(footer, isLoading);
        }))
        .disposed(bag_);
}

void PromotionListViewController::observeContentOffset() {
    uikit::contentOffset(customView()->tvPromotionList())
        .bind(rx::Binder<uikit::CGPoint>(sharedAs<PromotionListViewController>(),
                                         [](PromotionListViewController& controller, uikit::CGPoint offset) {
                                             controller.fetchNextPageIfNeeded(offset.y);
                                         }))
        .disposed(bag_);
}

// Runs for each observed offset, so resting or bouncing at the end can send the command
// repeatedly; the view model drops the requests that cannot be served.
void PromotionListViewController::fetchNextPageIfNeeded(CGFloat offsetY) {
    if (pagedList::isScrolledToEnd(*customView()->tvPromotionList(), offsetY))
        viewModel_->commands().fetchNextPage.accept(rx::Unit{});
}

void PromotionListViewController::bindViewModel(const PromotionListViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // An absent list is skipped, so the table gets no section before the first real list arrives.
    // Delivery moves to the main scheduler because table updates belong on the main thread.
    uikit::bindItems(
        bindings.promotionItems.asObservable().compactMap().map(promotionSections).observeOn(rx::Scheduler::main()),
        view.tvPromotionList(), rxDataSource_)
        .disposed(bag_);
    bindings.contract.asObservable().bind(view.contractView()->contractBinder()).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
}

void PromotionListViewController::bindCommands(const PromotionListViewModelProtocol::Commands& commands) {
    // The press is only passed on as a command; the contract choice is opened by whoever follows
    // the module output.
    uikit::tap(customView()->contractView()->btnAction()).bind(commands.changeContract).disposed(bag_);
}

void PromotionListViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell,
                                              uikit::IndexPath indexPath) {
    // By now the cell has its laid-out size, so the real height is stored for this index path.
    heightDictionary_.store(indexPath, cell.frame().size.height);
}

// With automatic row heights, an estimate close to the real height keeps the scroll position
// steady when the user returns to rows already seen. Heights belong to positions, not promotions,
// so after a refresh they may describe another card.
std::optional<CGFloat> PromotionListViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                          uikit::IndexPath indexPath) {
    return heightDictionary_.estimate(indexPath);
}

void PromotionListViewController::didSelectRow(uikit::UITableView&, uikit::IndexPath indexPath) {
    // The row number alone is enough because there is one section. It is not checked here; the
    // view model ignores an index outside its list.
    if (viewModel_) viewModel_->commands().showPromotion.accept(indexPath.row);
}
