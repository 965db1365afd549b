/*
 * Shows the view model's rows in the table and sends taps on the apply button back to it. Loading
 * the view first wires the header and the table's delegate, then binds the outputs, then the
 * commands, with the subscriptions kept in the controller's bag. Taps on rows do not pass through
 * here: each row model carries its own relays to the view model. The delegate methods record row
 * heights as rows appear and return them as estimates later.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewController.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"

using UserFilterRowCells = std::vector<UserFilterCellModel>;

std::shared_ptr<UserFilterListViewController> UserFilterListViewController::create() {
    return std::shared_ptr<UserFilterListViewController>(new UserFilterListViewController());
}

UserFilterListViewController::UserFilterListViewController()
    : rxDataSource_(std::make_shared<RxTableViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
              return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
          })) {}

UserFilterListViewController::~UserFilterListViewController() {
    logRelease("UserFilterListViewController");
}

const std::shared_ptr<UserFilterListView>& UserFilterListViewController::customView() {
    // The frame is only a starting size; the constraints inside adapt when the view is resized.
    if (!customView_) customView_ = UserFilterListView::create(uikit::CGRect{0, 0, 320, 480});
    return customView_;
}

void UserFilterListViewController::loadView() {
    setView(customView());
}

void UserFilterListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The bindings below dereference the view model, so it must be set before anything loads the
    // view.
    if (!viewModel_) platform::fatal("UserFilterListViewController has no view model");
    setupViews();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void UserFilterListViewController::setupViews() {
    auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // The header gets the table and its own top constraint, and so can shift itself as the rows
    // scroll.
    if (view.headerTop()) view.headerView()->observeScroll(view.tvFilterList(), *view.headerTop());
    view.tvFilterList()->setDelegate(std::dynamic_pointer_cast<uikit::UITableViewDelegate>(sharedAs<uikit::UIViewController>()));
}

void UserFilterListViewController::bindViewModel(const UserFilterListViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // The none that the relay holds before the first load is dropped, so the table gets no
    // sections until a list arrives; an empty list still gives one section without rows.
    const auto sections = bindings.filterCells.asObservable().compactMap().map([](const UserFilterRowCells& cells) {
        std::vector<RxCellModel> items;
        items.reserve(cells.size());
        for (const auto& cell : cells) items.push_back(RxCellModel{std::make_shared<UserFilterCellModel>(cell)});
        // The constant section identity makes each new list an update of the same section, so
        // differences are found row by row instead of replacing the section.
        return std::vector<RxSectionModel>{RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}};
    });
    uikit::bindItems(sections, view.tvFilterList(), rxDataSource_).disposed(bag_);
    bindings.btnApplyEnabled.asObservable().bind(view.btnApply()->enabledAlphaBinder()).disposed(bag_);
}

void UserFilterListViewController::bindCommands(const UserFilterListViewModelProtocol::Commands& commands) {
    uikit::tap(customView()->btnApply()).bind(commands.apply).disposed(bag_);
}

void UserFilterListViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) {
    // Stored by position, not by set: after a reload, a row starts from the height last shown at
    // its place until it is displayed again.
    heightDictionary_[indexPath] = cell.frame().height();
}

std::optional<uikit::CGFloat> UserFilterListViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                                   uikit::IndexPath indexPath) {
    const auto found = heightDictionary_.find(indexPath);
    // A row last shown 64 high is estimated at 64; one not yet shown falls back to automatic
    // sizing.
    return found == heightDictionary_.end() ? uikit::UITableView::automaticDimension : found->second;
}
