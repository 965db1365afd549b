/*
 * Connects the code screen to its view model in both directions. The view is made on first use and
 * handed over in loadView(); viewDidLoad() then sets it up, binds the view model's state to
 * labels, button and field, and last binds taps and typed text to the commands. A success message
 * opens an alert, and its OK button sends the confirmation back to the view model. The
 * subscriptions made here live in one dispose bag, so they end with the controller.
 */
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/UIViewController/EndEditingOnTap.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/text/UITextField.h"

using ResultAction = VedraAlertController::ResultAction;

// The constructor is protected, out of reach of std::make_shared, so the object is made with new
// and wrapped at once.
std::shared_ptr<OTPCodeCheckViewController> OTPCodeCheckViewController::create() {
    return std::shared_ptr<OTPCodeCheckViewController>(new OTPCodeCheckViewController());
}

OTPCodeCheckViewController::~OTPCodeCheckViewController() {
    logRelease("OTPCodeCheckViewController");
}

// loadView(), the setup and the bindings all come through here, so they work on the same view
// whichever asks first.
const std::shared_ptr<OTPCodeCheckView>& OTPCodeCheckViewController::customView() {
    if (!customView_) customView_ = OTPCodeCheckView::create({0, 0, 320, 480});
    return customView_;
}

void OTPCodeCheckViewController::loadView() {
    setView(customView());
}

// State is bound before commands: publish relays such as error and clearInput keep nothing for a
// late subscriber, so their listeners must be in place before typed text can reach the view model
// and cause an answer.
void OTPCodeCheckViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("OTPCodeCheckViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void OTPCodeCheckViewController::setupUI() {
    const auto& view = *customView();
    view.headerView()->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{view.btnCancel()});
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.codeInput()->tfInput()->becomeFirstResponder();
    endEditingOnTap(customView(), bag_);
    view.lblTitle()->setText(LocalizationService::localized("auth_otpCode_title"));
}

// The text bindings take optional strings, hence the maps that only wrap the value.
void OTPCodeCheckViewController::bindViewModel(const OTPCodeCheckViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.infoText.asObservable()
        .map([](const std::string& text) { return std::optional(text); })
        .bind(uikit::textBinding(view.lblInfo()))
        .disposed(bag_);
    bindings.resendButtonHidden.asObservable().bind(uikit::hiddenBinding(view.btnResend())).disposed(bag_);
    // The same flag drives the countdown label with the opposite sign, so exactly one of label and
    // button shows: true hides the button and shows the countdown, false swaps them.
    bindings.resendButtonHidden.asObservable()
        .map([](bool hidden) { return !hidden; })
        .bind(uikit::hiddenBinding(view.lblResend()))
        .disposed(bag_);
    bindings.resendTimeoutSeconds.asObservable()
        .map([](const std::string& text) { return std::optional(text); })
        .bind(uikit::textBinding(view.lblResend()))
        .disposed(bag_);
    bindings.clearInput.asObservable()
        .map([](rx::Unit) { return std::optional<std::string>(""); })
        .bind(uikit::textBinding(view.codeInput()->tfInput()))
        .disposed(bag_);
    // The subscription sits in the controller's own bag, so a strong capture would form a cycle
    // and keep the controller alive.
    const std::weak_ptr<OTPCodeCheckViewController> weak = weakAs<OTPCodeCheckViewController>();
    bindings.success.asObservable()
        .subscribe([weak](const OTPCodeCheckViewModelProtocol::SuccessMessage& success) {
            if (const auto controller = weak.lock()) controller->showAlert(success.title, success.message);
        })
        .disposed(bag_);
}

// The field's text goes on unfiltered; picking out the digits and dropping repeats is the view
// model's work.
void OTPCodeCheckViewController::bindCommands(const OTPCodeCheckViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnCancel()->btnAction()).bind(commands.cancel).disposed(bag_);
    uikit::text(view.codeInput()->tfInput()).bind(commands.code).disposed(bag_);
    uikit::tap(view.btnResend()).bind(commands.resendCode).disposed(bag_);
}

// Closing the alert is the only way the step ends with success, so the background tap does not close it.
void OTPCodeCheckViewController::showAlert(const std::string& title, const std::string& message) {
    const std::weak_ptr<OTPCodeCheckViewController> weak = weakAs<OTPCodeCheckViewController>();
    // Without a cancel button, OK is the one button offered.
    VedraAlertController::show({.title = title,
                                .subTitle = message,
                                .titleAlignment = VedraAlertView::TitleAlignment::left,
                                .buttonOk = VedraAlertView::OkButtonType::ok(),
                                .buttonCancel = std::nullopt,
                                .contentView = nullptr,
                                .dismissByTapAtBackground = false,
                                .dismissOnButtonTap = true,
                                .contentWidthMode = VedraAlertView::ContentWidthMode::fill})
        .subscribe([weak](ResultAction action) {
            const auto controller = weak.lock();
            // Any result other than OK is ignored, and so is one that comes after the controller
            // is gone.
            if (!controller || action != ResultAction::ok) return;
            controller->viewModel_->commands().confirmSuccess.accept(rx::Unit{});
        })
        .disposed(bag_);
}
