/*
 * Connects the applicant list's view to its view model once the view has loaded. State flows down
 * from the bindings into the radio list, the activity overlay and the error display; row choices
 * and apply taps flow up into the commands. The view model has to be set before the view loads,
 * and the subscriptions live in the controller's bag, so they end with it.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<RequestFilterListViewController> RequestFilterListViewController::create() {
    return std::shared_ptr<RequestFilterListViewController>(new RequestFilterListViewController());
}

RequestFilterListViewController::RequestFilterListViewController() {
    setHidesBottomBarWhenPushed(true);
}

RequestFilterListViewController::~RequestFilterListViewController() {
    logRelease("RequestFilterListViewController");
}

// Callers may ask for the view before loadView() runs; they get the same instance the screen later
// shows.
const std::shared_ptr<RequestFilterListView>& RequestFilterListViewController::customView() {
    if (!customView_) customView_ = RequestFilterListView::create();
    return customView_;
}

void RequestFilterListViewController::loadView() {
    setView(customView());
}

void RequestFilterListViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("RequestFilterListViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void RequestFilterListViewController::bindViewModel(const RequestFilterListViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // The relay starts at nullopt, which compactMap() drops, so the rows stay untouched until a
    // load succeeds. An empty list still passes and clears them.
    bindings.requestList.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<RadioGroupView::Item>>(
            view.rbStatusRequest(),
            [](RadioGroupView& list, const std::vector<RadioGroupView::Item>& items) { list.setItems(items); }))
        .disposed(bag_);
    // Subscribed after the rows: both relays replay their latest value, so if the answer came
    // before the view loaded, the rows are set before one of them is marked.
    bindings.currentRequestIndex.asObservable()
        .compactMap()
        .bind(rx::Binder<int>(view.rbStatusRequest(), [](RadioGroupView& list, int index) { list.setSelect(index); }))
        .disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
}

void RequestFilterListViewController::bindCommands(const RequestFilterListViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    view.rbStatusRequest()->selectedIndex().bind(commands.selectRequest).disposed(bag_);
    uikit::tap(view.btnApply()).bind(commands.applyFilter).disposed(bag_);
}
