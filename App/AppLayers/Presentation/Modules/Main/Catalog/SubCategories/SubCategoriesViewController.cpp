/*
 * Joins the sub-categories view to its view model: bindings flow into the header, the contract
 * strip, the rows, the activity indicator and the error display, and taps flow back into the
 * commands. The view model has to be set before the view loads, because viewDidLoad subscribes
 * once and reads it straight away. The subscriptions share one bag and end with the controller. As
 * table delegate the controller also records the height of each row shown and gives it back later
 * as an estimate.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<SubCategoriesViewController> SubCategoriesViewController::create() {
    // The constructor is protected, which rules out std::make_shared; new works here because this
    // is a member.
    return std::shared_ptr<SubCategoriesViewController>(new SubCategoriesViewController());
}

SubCategoriesViewController::SubCategoriesViewController()
    : rxDataSource_(makeTableDataSource()) {}

SubCategoriesViewController::~SubCategoriesViewController() {
    logRelease("SubCategoriesViewController");
}

const std::shared_ptr<SubCategoriesView>& SubCategoriesViewController::customView() {
    // Built on first request, so the view can be asked for before the screen loads, and loadView
    // then installs that same instance.
    if (!customView_) customView_ = SubCategoriesView::create();
    return customView_;
}

void SubCategoriesViewController::loadView() {
    setView(customView());
}

void SubCategoriesViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the bindings are read, because the calls below dereference the pointer.
    if (!viewModel_) platform::fatal("SubCategoriesViewController has no view model");
    // Comes before the bindings: behaviour relays replay their current value on subscription, so
    // the table should already have its data source by then.
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void SubCategoriesViewController::setupUI() {
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // Needs headerTop to hold a constraint, which is so once the view has been built.
    view.headerView()->observeScroll(view.tvItems(), *view.headerTop());
    // The same object goes to bindDisclosureRows, so the rows bound there are the ones this table
    // asks for.
    view.tvItems()->setDataSource(rxDataSource_);
    view.tvItems()->setDelegate(sharedAs<SubCategoriesViewController>());
}

void SubCategoriesViewController::bindViewModel(const SubCategoriesViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // The binder holds the controller weakly. A strong pointer would form a cycle, since the
    // controller owns the bag and the bag owns the subscription.
    bindings.networkActivity.asObservable()
        .bind(rx::Binder<bool>(weakAs<SubCategoriesViewController>(),
                               [](SubCategoriesViewController& controller, bool active) { controller.showActivity(active); }))
        .disposed(bag_);
    bindDisclosureRows(bindings.categories.asObservable(), view.tvItems(), rxDataSource_).disposed(bag_);
    // The relay starts at nullopt and compactMap drops that, so the header stays untouched until a
    // parent category is known.
    bindings.title.asObservable()
        .compactMap()
        .bind(rx::Binder<std::string>(weakAs<SubCategoriesViewController>(),
                                      [](SubCategoriesViewController& controller, const std::string& title) {
                                          controller.customView()->headerView()->setTitle(HeaderViewTitle{title});
                                          // The header draws its own title; this one is what the
                                          // next screen shows on its back button.
                                          controller.setTitle(title);
                                      }))
        .disposed(bag_);
    // Not filtered by compactMap, so the strip is also told when there is no contract.
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
}

void SubCategoriesViewController::bindCommands(const SubCategoriesViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    uikit::tap(view.btnFilter()).bind(commands.filter).disposed(bag_);
    uikit::tap(view.btnSearch()->btnAction()).bind(commands.search).disposed(bag_);
}

void SubCategoriesViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) {
    // Heights are taken when the cell is about to appear, as its frame has its real size by then.
    heightDictionary_.remember(indexPath, cell.frame().height());
}

std::optional<uikit::CGFloat> SubCategoriesViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                                 uikit::IndexPath indexPath) {
    return heightDictionary_.estimate(indexPath);
}

void SubCategoriesViewController::showActivity(bool active) {
    const auto& view = *customView();
    showListActivity(*view.aivLoading(), view.tvItems(), active, weakAs<SubCategoriesViewController>());
}
