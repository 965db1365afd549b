/*
 * Connects the view to the view model in both directions once the view has loaded. State flows
 * from the bindings into the list, the header and the apply button, while row taps and the apply
 * tap flow back as commands. The view model has to be set before the view loads, and the
 * subscriptions live in `bag_`, so they end with the controller. Storing the choice and leaving
 * the screen are not done here: the controller only forwards the tap.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"

#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/RetryAlert.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<ProfileContractViewController> ProfileContractViewController::create() {
    return std::shared_ptr<ProfileContractViewController>(new ProfileContractViewController());
}

// Set at construction, so the flag is already in place when a flow pushes the controller.
ProfileContractViewController::ProfileContractViewController() {
    setHidesBottomBarWhenPushed(true);
}

ProfileContractViewController::~ProfileContractViewController() {
    logRelease("ProfileContractViewController");
}

// Both `loadView` and a caller that asks earlier get the same instance, so the view that is bound
// is the view on screen.
const std::shared_ptr<ProfileContractView>& ProfileContractViewController::customView() {
    if (!customView_) customView_ = ProfileContractView::create();
    return customView_;
}

void ProfileContractViewController::loadView() {
    setView(customView());
}

void ProfileContractViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("ProfileContractViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void ProfileContractViewController::setupUI() {
    hideBackButtonTitle(*this);
    customView()->setupFor(sharedAs<uikit::UIViewController>());
}

// The behavior relays replay their current value on binding, so the button starts disabled and the
// texts appear at once. `error` is a publish relay: only an error sent after this binding reaches
// the screen. The binder holds the controller weakly because the controller owns `bag_`, and a
// strong reference would form a cycle.
void ProfileContractViewController::bindViewModel(const ProfileContractViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    auto& view = *customView();
    bindings.error.asObservable()
        .bind(rx::Binder<rx::Error>(weakAs<ProfileContractViewController>(),
                                    [](ProfileContractViewController& controller, const rx::Error& error) {
                                        controller.offerRetry(error);
                                    }))
        .disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // `models` is empty until the first list or the first failure; `compactMap` skips that state,
    // so the list view is not handed a missing list.
    bindings.models.asObservable().compactMap().bind(view.selectionView()->input().items).disposed(bag_);
    bindings.btnApplyEnabled.asObservable().bind(view.btnApply()->enabledAlphaBinder()).disposed(bag_);
    bindings.btnApplyTitle.asObservable().bind(view.applyTitleBinder()).disposed(bag_);
    bindings.title.asObservable().bind(view.titleBinder()).disposed(bag_);
}

// Only `ok` sends `retry`, which makes the view model load again. Any other result leaves the
// screen as it is, with the rows it has still open to choice.
void ProfileContractViewController::offerRetry(const rx::Error& error) {
    showErrorOfferingRetry(error.description())
        .bind(rx::Binder<VedraAlertController::ResultAction>(
            weakAs<ProfileContractViewController>(),
            [](ProfileContractViewController& controller, VedraAlertController::ResultAction action) {
                if (action == VedraAlertController::ResultAction::ok)
                    controller.viewModel_->commands().retry.accept(rx::Unit{});
            }))
        .disposed(bag_);
}

// The row index goes out unchanged, so the order of the rows shown must match what the view model
// expects: 0 for no contract, then the contracts in list order.
void ProfileContractViewController::bindCommands(const ProfileContractViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    view.selectionView()->output().selectedIndex.asObservable().bind(commands.selectedItem).disposed(bag_);
    uikit::tap(view.btnApply()).bind(commands.save).disposed(bag_);
}
