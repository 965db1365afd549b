/*
 * Drives the launch screen from the view side. Once the view has loaded it subscribes to the view
 * model's overlay and error bindings, then sends `didLoad`, which starts the loading. A failure
 * becomes an alert whose answer either sends `retry` or is kept in `cancelledError_` until the app
 * returns to the foreground, when the same alert is shown again.
 */
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewController.h"

#include <utility>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/RetryAlert.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controllers/UIApplication.h"

using ResultAction = VedraAlertController::ResultAction;

std::shared_ptr<LaunchViewController> LaunchViewController::create(std::shared_ptr<LaunchViewModelProtocol> viewModel) {
    return std::shared_ptr<LaunchViewController>(new LaunchViewController(std::move(viewModel)));
}

LaunchViewController::~LaunchViewController() {
    logRelease("LaunchViewController");
}

const std::shared_ptr<LaunchView>& LaunchViewController::customView() {
    // The frame is only a starting size; the artwork is placed by constraints and follows whatever
    // size the view gets later.
    if (!customView_) customView_ = LaunchView::create({0, 0, 320, 480});
    return customView_;
}

void LaunchViewController::loadView() {
    setView(customView());
}

void LaunchViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    hideBackButtonTitle(*this);
    // The bindings are publish relays without replay, and the overlay is switched on while
    // `didLoad` is still being delivered. Subscribing after the command would miss that first
    // value.
    bindViewModel(viewModel_->bindings());
    offerRetryOnReturn();
    viewModel_->commands().didLoad.accept(rx::Unit{});
}

void LaunchViewController::bindViewModel(const LaunchViewModelProtocol::Bindings& bindings) {
    bindings.error.asObservable()
        .bind(rx::Binder<rx::Error>(
            sharedAs<LaunchViewController>(),
            [](LaunchViewController& self, const rx::Error& error) { self.showLoadError(error); }))
        .disposed(bag_);
    bindings.networkActivity.asObservable()
        .bind(networkActivityBinding(sharedAs<uikit::UIViewController>()))
        .disposed(bag_);
}

void LaunchViewController::showLoadError(const rx::Error& error) {
    const std::string message =
        LocalizationService::localized("launch_faliedToLoadNeccesaryData") + "\n" + error.description();
    // The handler keeps its own copy of the error, since the reference passed in need not outlive
    // this call while the alert waits for an answer. A retry that fails comes back through the
    // error binding and shows a new alert.
    showErrorOfferingRetry(message)
        .bind(rx::Binder<ResultAction>(weakAs<LaunchViewController>(),
                                       [error](LaunchViewController& self, ResultAction action) {
                                           if (action == ResultAction::ok)
                                               self.viewModel_->commands().retry.accept(rx::Unit{});
                                           else
                                               self.cancelledError_ = error;
                                       }))
        .disposed(bag_);
}

void LaunchViewController::offerRetryOnReturn() {
    uikit::UIApplication::shared()
        .willEnterForegroundNotification()
        .bind(rx::Binder<rx::Unit>(weakAs<LaunchViewController>(),
                                   [](LaunchViewController& self, rx::Unit) {
                                       if (!self.cancelledError_) return;
                                       // The stored error is taken out before the alert appears,
                                       // so returning to the foreground again while that alert is
                                       // unanswered does not stack a second one. Cancelling once
                                       // more stores it again.
                                       self.showLoadError(*std::exchange(self.cancelledError_, std::nullopt));
                                   }))
        .disposed(bag_);
}
