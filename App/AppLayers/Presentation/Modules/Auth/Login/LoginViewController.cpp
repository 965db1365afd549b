/*
 * Connects the login form to its view model in both directions. State flows from the model's
 * bindings into the controls, and taps, typed text and the start of editing flow back as commands,
 * so the checks and requests stay in the model. The view is made on first use and wired in
 * `viewDidLoad`, with the model's bindings connected before the commands. The subscriptions live
 * in one bag and end with the controller. One step needs the user's decision: when start-up data
 * fails to load, an alert asks and its answer goes back as a command.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/UIViewController/RetryAlert.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

using ResultAction = VedraAlertController::ResultAction;

std::shared_ptr<LoginViewController> LoginViewController::create(std::shared_ptr<LoginViewModelProtocol> viewModel) {
    return std::shared_ptr<LoginViewController>(new LoginViewController(std::move(viewModel)));
}

LoginViewController::~LoginViewController() {
    logRelease("LoginViewController");
}

// `loadView` and `viewDidLoad` both come through here, so they work on the same view whichever
// call is first. The returned reference is to the controller's own member.
const std::shared_ptr<LoginView>& LoginViewController::customView() {
    if (!customView_) customView_ = LoginView::create({0, 0, 320, 480});
    return customView_;
}

void LoginViewController::loadView() {
    setView(customView());
}

void LoginViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    hideBackButtonTitle(*this);
    // The button gets the scroll view as its internal view, so the form is covered while the logo,
    // which lies outside the scroll view, is not.
    customView()->btnLogIn()->setInternalView(customView()->scrollView());
    // Signing in is what the form is for: its button comes into sight above the keyboard with either field.
    uikit::KeyboardAvoidance::setKeptInSight(*customView()->scrollView(), customView()->btnLogIn());
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

// Relays with a current value deliver it on subscribing. The button therefore starts disabled and
// the registration line hidden, both from `false`, before the model reports anything.
void LoginViewController::bindViewModel(const LoginViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    bindings.networkActivity.asObservable().bind(view.btnLogIn()->activityBinding()).disposed(bag_);
    // `enabledAlphaBinder` belongs to `CommonButton`, while the view exposes the base type. The
    // static cast is unchecked and holds because `LoginView` creates the button as a
    // `CommonButton`.
    bindings.isEnabledLogIn.asObservable()
        .bind(std::static_pointer_cast<CommonButton>(view.btnLogIn())->enabledAlphaBinder())
        .disposed(bag_);
    bindings.loginValidationState.asObservable().bind(view.inputLogin()->input.validationState).disposed(bag_);
    bindings.passwordValidationState.asObservable().bind(view.inputPassword()->input.validationState).disposed(bag_);
    bindings.login.asObservable().bind(view.inputLogin()->input.value).disposed(bag_);
    // The model says whether registration is available and the label wants to know whether to
    // hide, so the value is turned round: `true` becomes hidden = `false`.
    bindings.registrationAvailable.asObservable()
        .map([](bool available) { return !available; })
        .bind(uikit::hiddenBinding(view.lblRegistration()))
        .disposed(bag_);
    // The binder takes a weak reference because the subscription sits in the controller's own bag;
    // a strong one would keep the controller alive through itself.
    bindings.startDataError.asObservable()
        .bind(rx::Binder<rx::Error>(weakAs<LoginViewController>(),
                                    [](LoginViewController& self, const rx::Error& error) {
                                        self.offerStartDataRetry(error);
                                    }))
        .disposed(bag_);
}

void LoginViewController::bindCommands(const LoginViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnRecoveryPassword()).bind(commands.recoveryPassword).disposed(bag_);
    uikit::tap(view.btnLogIn()).bind(commands.authorize).disposed(bag_);
    // The registration line is a label, not a button, so it needs a gesture; the recognizer is
    // dropped because the command carries no value.
    uikit::gesture<uikit::UITapGestureRecognizer>(view.lblRegistration())
        .map([](const std::shared_ptr<uikit::UITapGestureRecognizer>&) { return rx::Unit{}; })
        .bind(commands.createAccount)
        .disposed(bag_);
    view.inputLogin()->output.value.asObservable().bind(commands.login).disposed(bag_);
    view.inputPassword()->output.value.asObservable().bind(commands.password).disposed(bag_);
    // Starting to edit is reported without the text. The model pairs it with the last login it
    // received and may answer through `bindings.login`, which writes into this same field.
    view.inputLogin()->output.startEditing.asObservable().bind(commands.didActivateLogin).disposed(bag_);
}

// The customer is signed in; without the start-up data the next screens would be empty, so a retry comes first.
void LoginViewController::offerStartDataRetry(const rx::Error& error) {
    // The alert shows the localized sentence and the error's description on the next line. `ok`
    // loads again, and any other result goes on without the data. A repeated failure arrives as a
    // new `startDataError` and opens the alert again.
    showErrorOfferingRetry(LocalizationService::localized("launch_faliedToLoadNeccesaryData") + "\n" +
                           error.description())
        .bind(rx::Binder<ResultAction>(weakAs<LoginViewController>(),
                                       [](LoginViewController& self, ResultAction action) {
                                           const auto& commands = self.viewModel_->commands();
                                           if (action == ResultAction::ok)
                                               commands.retryStartData.accept(rx::Unit{});
                                           else
                                               commands.skipStartData.accept(rx::Unit{});
                                       }))
        .disposed(bag_);
}
