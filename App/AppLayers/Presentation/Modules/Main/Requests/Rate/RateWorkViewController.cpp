/*
 * Connects the rating view to its view model. Once the view has loaded, the view model's bindings
 * drive the error display, the activity overlay, the send button and the confirmation alert, while
 * taps, comment text and touched stars go back as commands. The view model must be set before the
 * view loads. Subscriptions live in the controller's bag and end with it.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewController.h"

#include <cmath>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<RateWorkViewController> RateWorkViewController::create() {
    return std::shared_ptr<RateWorkViewController>(new RateWorkViewController());
}

RateWorkViewController::RateWorkViewController() {
    // Set at construction because UIKit reads this flag when the controller is pushed.
    setHidesBottomBarWhenPushed(true);
}

RateWorkViewController::~RateWorkViewController() {
    logRelease("RateWorkViewController");
}

const std::shared_ptr<RateWorkView>& RateWorkViewController::customView() {
    // Built on first use and then reused, so a caller that asks before loadView() gets the same
    // view that is later shown. The frame is a starting size for layout to replace.
    if (!customView_) customView_ = RateWorkView::create({0, 0, 320, 480});
    return customView_;
}

void RateWorkViewController::loadView() {
    setView(customView());
}

void RateWorkViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the bindings, which use the view model without testing it.
    if (!viewModel_) platform::fatal("RateWorkViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    bindViewModel();
    bindCommands();
}

void RateWorkViewController::bindViewModel() {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& bindings = viewModel_->bindings();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // This relay holds a value, so the button is given the current state, at first false, as soon
    // as it is bound. The other three relays send only new events.
    bindings.isEnabledSend.asObservable().bind(customView()->btnSend()->enabledAlphaBinder()).disposed(bag_);
    // The subscription is held by the controller's own bag, so a strong capture would make a cycle
    // and the controller would not be released.
    bindings.showAlert.asObservable()
        .subscribe([weakSelf = weakAs<RateWorkViewController>()](const std::string& message) {
            if (const auto controller = weakSelf.lock()) controller->showAlert(message);
        })
        .disposed(bag_);
}

void RateWorkViewController::bindCommands() {
    const auto& commands = viewModel_->commands();
    const auto& view = *customView();
    uikit::tap(view.btnSend()).bind(commands.send).disposed(bag_);
    view.tvComment()->output.value.asObservable().bind(commands.changeComment).disposed(bag_);
    // A plain callback with nothing to dispose. It captures just the relay, so the view does not
    // hold the controller. The fraction is cut off, not rounded: 3.7 is sent as 3, and 0.6 as 0,
    // which leaves the send button off.
    view.rateView()->didTouch = [changeRate = commands.changeRate](double rating) {
        changeRate.accept(int(std::trunc(rating)));
    };
}

void RateWorkViewController::showAlert(const std::string& message) {
    // Has no title and no cancel button, and a tap on the background closes it as well. Nothing
    // here waits for it to close; leaving the screen is up to the module's finish output.
    present(VedraAlertController::create({.title = std::string(),
                                          .subTitle = message,
                                          .titleAlignment = VedraAlertView::TitleAlignment::left,
                                          .buttonOk = VedraAlertView::OkButtonType::ok(),
                                          .buttonCancel = std::nullopt,
                                          .contentView = nullptr,
                                          .dismissByTapAtBackground = true,
                                          .dismissOnButtonTap = true,
                                          .contentWidthMode = VedraAlertView::ContentWidthMode::fill}),
            true);
}
