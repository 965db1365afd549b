/*
 * Connects the new password view to its view model. viewDidLoad() first prepares the header and
 * the tap handling, then carries the view model's states into the view, and last sends taps and
 * typed texts into its commands. The subscriptions are kept in bag_ and end with the controller.
 * The view model has to be set before the view loads.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/UIViewController/EndEditingOnTap.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/UIStackView.h"

std::shared_ptr<NewPasswordViewController> NewPasswordViewController::create() {
    return std::shared_ptr<NewPasswordViewController>(new NewPasswordViewController());
}

NewPasswordViewController::NewPasswordViewController() {
    setHidesBottomBarWhenPushed(true);
}

NewPasswordViewController::~NewPasswordViewController() {
    logRelease("NewPasswordViewController");
}

// loadView() and the setup methods come through here, so they work on one instance whichever asks
// first. The frame is just a starting size; the constraints do the layout.
const std::shared_ptr<NewPasswordView>& NewPasswordViewController::customView() {
    if (!customView_) customView_ = NewPasswordView::create({0, 0, 320, 480});
    return customView_;
}

void NewPasswordViewController::loadView() {
    setView(customView());
}

void NewPasswordViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the two bind calls below, which dereference the pointer.
    if (!viewModel_) platform::fatal("NewPasswordViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void NewPasswordViewController::setupUI() {
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{view.btnCancel()});
    endEditingOnTap(customView(), bag_);
    view.btnNext()->setInternalView(view.container());
}

void NewPasswordViewController::bindViewModel(const NewPasswordViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    bindings.networkActivity.asObservable().bind(view.btnNext()->activityBinding()).disposed(bag_);
    // The relay holds false until both fields are valid, and a behavior relay hands its value to a
    // new subscriber, so the button gets its disabled state at once.
    bindings.btnNextEnabled.asObservable().bind(view.btnNext()->enabledAlphaBinder()).disposed(bag_);
    // The end of a loop: the text sent by bindCommands() is tested in the view model, and the
    // verdict comes back to the same field.
    bindings.passwordValidationState.asObservable().bind(view.tfPassword()->input.validationState).disposed(bag_);
    bindings.passwordConfirmValidationState.asObservable()
        .bind(view.tfPasswordConfirm()->input.validationState)
        .disposed(bag_);
}

void NewPasswordViewController::bindCommands(const NewPasswordViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    // The commands are publish relays, which keep no value, so whoever handles them must subscribe
    // first; the view model does so in its create().
    uikit::tap(view.btnCancel()->btnAction()).bind(commands.cancel).disposed(bag_);
    uikit::tap(view.btnNext()).bind(commands.next).disposed(bag_);
    view.tfPassword()->output.value.asObservable().bind(commands.password).disposed(bag_);
    view.tfPasswordConfirm()->output.value.asObservable().bind(commands.passwordConfirm).disposed(bag_);
}
