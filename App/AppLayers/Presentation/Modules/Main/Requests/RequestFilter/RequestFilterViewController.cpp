/*
 * Ties the filter view to its view model in both directions. When the view loads, the model's
 * text, rows and visibility are bound to the controls first, then the field, the rows and the
 * buttons are bound to the model's commands; no filter rule is decided here. The view model has to
 * be set before that moment, because the bindings are made in viewDidLoad and do not follow a
 * later setViewModel. The subscriptions share one bag and end with it.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<RequestFilterViewController> RequestFilterViewController::create() {
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    return std::shared_ptr<RequestFilterViewController>(new RequestFilterViewController());
}

RequestFilterViewController::RequestFilterViewController() {
    setHidesBottomBarWhenPushed(true);
}

RequestFilterViewController::~RequestFilterViewController() {
    logRelease("RequestFilterViewController");
}

const std::shared_ptr<RequestFilterView>& RequestFilterViewController::customView() {
    if (!customView_) customView_ = RequestFilterView::create();
    return customView_;
}

void RequestFilterViewController::loadView() {
    setView(customView());
}

void RequestFilterViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("RequestFilterViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    setTitle(LocalizationService::localized("filter_requestFilter_title"));
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void RequestFilterViewController::bindViewModel(const RequestFilterViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // The relay replays its latest value on subscription, so the field has its text at once.
    bindings.requestAccount.asObservable().bind(view.tfRequestAccount()->input.value).disposed(bag_);
    // The rows are optional in the model: compactMap drops the empty state, so the list is filled
    // only once there are rows.
    bindings.filterStatus.asObservable()
        .compactMap()
        .bind(rx::Binder<std::vector<ListCheckBoxView::Item>>(
            view.chbStatusRequest(),
            [](ListCheckBoxView& list, const std::vector<ListCheckBoxView::Item>& items) { list.setItems(items); }))
        .disposed(bag_);
    // The control's property is "hidden", so the flag is turned round: a contract gives true,
    // which becomes hidden = false.
    bindings.isShowAccountFilter.asObservable()
        .map([](bool show) { return !show; })
        .bind(uikit::hiddenBinding(view.tfRequestAccount()))
        .disposed(bag_);
}

void RequestFilterViewController::bindCommands(const RequestFilterViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    // The field only opens the applicant list: no keyboard stays up.
    view.tfRequestAccount()->output.startEditing.asObservable()
        .subscribe([weakView = std::weak_ptr<RequestFilterView>(customView()), changeRequest = commands.changeRequest](rx::Unit) {
            // The closure hangs on a stream of the view's own field, so it holds the view weakly;
            // a strong pointer would let the view keep itself alive.
            if (const auto root = weakView.lock()) root->endEditing(true);
            changeRequest.accept(rx::Unit{});
        })
        .disposed(bag_);
    // The index goes on unchecked; the view model tests its range.
    view.chbStatusRequest()->selectedIndex().bind(commands.selectStatus).disposed(bag_);
    uikit::tap(view.btnReset()).bind(commands.resetFilter).disposed(bag_);
    uikit::tap(view.btnApply()).bind(commands.saveFilter).disposed(bag_);
}
