/*
 * Joins the form's view to its view model in both directions: bindings flow into the fields, the
 * button and the overlays, while field edits and taps flow out as commands. The view model has to
 * be set before the view loads, because viewDidLoad checks it and then subscribes everything in
 * one pass. The subscriptions made here are kept in one bag, so they end with the controller.
 * Agreement links take another path: makeAgreementText attaches short names as link targets, and
 * the text view's delegate call turns those names back into commands.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/AgreementText.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/lists/UIScrollView.h"

// The constructor is protected, so std::make_shared could not call it; new inside this static
// member can. The object has to be owned by a shared pointer because setupUI and bindViewModel
// hand out shared pointers to it through sharedAs.
std::shared_ptr<RegistrationViewController> RegistrationViewController::create() {
    return std::shared_ptr<RegistrationViewController>(new RegistrationViewController());
}

RegistrationViewController::~RegistrationViewController() {
    logRelease("RegistrationViewController");
}

// Later calls return the same instance, so loadView, setupUI and both bind methods work on one
// view whichever of them asks first.
const std::shared_ptr<RegistrationView>& RegistrationViewController::customView() {
    if (!customView_) customView_ = RegistrationView::create({0, 0, 320, 480});
    return customView_;
}

void RegistrationViewController::loadView() {
    setView(customView());
}

void RegistrationViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before any setup because the two bind calls below dereference the view model.
    if (!viewModel_) platform::fatal("RegistrationViewController has no view model");
    setupUI();
    // Bindings come before commands: the behavior relays replay their current values on
    // subscription, so the fields are filled before their outputs are forwarded as commands.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

// Pairs each document phrase with the link target that textViewShouldInteractWithURL compares
// against, so a name changed here must be changed there too. With documentsAvailable false,
// "privateDataAgreement" is the one named target left; with true, all three are present.
uikit::NSAttributedString RegistrationViewController::makeAgreementText(bool documentsAvailable) {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    return agreementText(text("auth_registration_bottomInfo"),
                         {{text("auth_registration_serviceTerms"), documentsAvailable ? "serviceTerms" : ""},
                          {text("auth_registration_privacyPolicy"), documentsAvailable ? "privacyPolicy" : ""},
                          {text("auth_registration_pda"), "privateDataAgreement"}},
                         {.font = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14),
                          .foregroundColor = look.colors.grayscale.gray_828282});
}

void RegistrationViewController::setupUI() {
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // Without the delegate, taps on the agreement links would not reach
    // textViewShouldInteractWithURL.
    view.txtAgreement()->setDelegate(sharedAs<RegistrationViewController>());
    view.txtAgreement()->setLinkTextAttributes({.foregroundColor = UIConfig::shared().colors.blue.blue_004391});
    view.btnRegistration()->setInternalView(view.svContainer());
}

// Text makes a round trip: a field's output goes to a command, the view model copies it to the
// binding, and the binding writes it back to the field's input. The binding is therefore the value
// the form works with, and a value set by the view model shows up the same way as a typed one.
void RegistrationViewController::bindViewModel(const RegistrationViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.phone.asObservable().bind(view.inputPhone()->input.value).disposed(bag_);
    bindings.fisrtName.asObservable().bind(view.inputFirstName()->input.value).disposed(bag_);
    bindings.secondName.asObservable().bind(view.inputSecondName()->input.value).disposed(bag_);
    bindings.surnameName.asObservable().bind(view.inputSurnameName()->input.value).disposed(bag_);
    bindings.password.asObservable().bind(view.inputPassword()->input.value).disposed(bag_);
    bindings.passwordConfirm.asObservable().bind(view.inputPasswordConfirm()->input.value).disposed(bag_);
    bindings.btnRegisterIsEnabled.asObservable().bind(view.btnRegistration()->enabledAlphaBinder()).disposed(bag_);
    bindings.passwordValidState.asObservable().bind(view.inputPassword()->input.validationState).disposed(bag_);
    bindings.passwordConfirmValidState.asObservable()
        .bind(view.inputPasswordConfirm()->input.validationState)
        .disposed(bag_);
    // compactMap drops the nullopt that stands for no choice and unwraps the title, since the
    // field takes a plain string.
    bindings.region.asObservable().compactMap().bind(view.inputRegion()->input.value).disposed(bag_);
    // The two kinds of waiting are shown apart: a running registration on the button itself, the
    // agreement's download through a binding made for the whole controller.
    bindings.registerActivity.asObservable().bind(view.btnRegistration()->activityBinding()).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // Known once the view model exists; the text is not rebuilt when the text table changes later.
    bindings.documentsAvailable.asObservable()
        .take(1)
        .bind(rx::Binder<bool>(view.txtAgreement(), [](uikit::UITextView& text, bool available) {
            // Runs once, with the value replayed on subscription. The view model's create has
            // already looked for the document paths by then, so settings present at that time give
            // true and three links, and missing settings give false and one.
            text.setAttributedText(makeAgreementText(available));
        }))
        .disposed(bag_);
}

// The region field has no output bound here: the button's tap asks for the choice, and the title
// returns through the region binding. The commands are publish relays and keep no value, so what
// has to be remembered is stored by the view model.
void RegistrationViewController::bindCommands(const RegistrationViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    view.inputPhone()->output.value.asObservable().bind(commands.phone).disposed(bag_);
    view.inputFirstName()->output.value.asObservable().bind(commands.fisrtName).disposed(bag_);
    view.inputSecondName()->output.value.asObservable().bind(commands.secondName).disposed(bag_);
    view.inputSurnameName()->output.value.asObservable().bind(commands.surnameName).disposed(bag_);
    view.inputPassword()->output.value.asObservable().bind(commands.password).disposed(bag_);
    view.inputPasswordConfirm()->output.value.asObservable().bind(commands.passwordConfirm).disposed(bag_);
    uikit::tap(view.btnRegion()).bind(commands.region).disposed(bag_);
    uikit::tap(view.btnRegistration()).bind(commands.registration).disposed(bag_);
    view.agreementCheckbox()->tapRelay().asObservable().bind(commands.didAgreeWithConditions).disposed(bag_);
}

// Returns true for the three names set in makeAgreementText, after sending the matching command,
// and false for any other link. The view model is used without a check because the delegate is
// installed only after viewDidLoad has made sure it exists.
bool RegistrationViewController::textViewShouldInteractWithURL(uikit::UITextView& /*textView*/, const std::string& url,
                                                               uikit::NSRange /*range*/,
                                                               uikit::UITextItemInteraction /*interaction*/) {
    const auto& commands = viewModel_->commands();
    if (url == "privateDataAgreement") {
        commands.privateDataAgreement.accept(rx::Unit{});
    } else if (url == "serviceTerms") {
        commands.serviceTerms.accept(rx::Unit{});
    } else if (url == "privacyPolicy") {
        commands.privacyPolicy.accept(rx::Unit{});
    } else {
        return false;
    }
    return true;
}
