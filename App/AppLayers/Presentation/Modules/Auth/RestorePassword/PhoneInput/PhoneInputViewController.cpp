/*
 * Connects the phone view to its view model. After the fixed setup, viewDidLoad() brings the
 * phone, the explanation, the editable flag and the button and error states into the view, then
 * sends taps and the typed phone to the commands. The subscriptions are kept in bag_ and end with
 * the controller. The view model has to be set before the view loads.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewController.h"

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/UIViewController/EndEditingOnTap.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

std::shared_ptr<PhoneInputViewController> PhoneInputViewController::create() {
    return std::shared_ptr<PhoneInputViewController>(new PhoneInputViewController());
}

PhoneInputViewController::~PhoneInputViewController() {
    logRelease("PhoneInputViewController");
}

const std::shared_ptr<PhoneInputView>& PhoneInputViewController::customView() {
    // Kept after the first call, so the view installed by loadView() is the one the bindings work
    // on.
    if (!customView_) customView_ = PhoneInputView::create({0, 0, 320, 480});
    return customView_;
}

void PhoneInputViewController::loadView() {
    setView(customView());
}

// The bindings come before the commands, so the account's phone shown while loading is never reported back.
void PhoneInputViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The bind calls below dereference the view model, so the test has to come first.
    if (!viewModel_) platform::fatal("PhoneInputViewController has no view model");
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void PhoneInputViewController::setupUI() {
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{view.btnCancel()});
    // Asks for the keyboard straight away. This runs before bindViewModel(), so that a phone which
    // can't be edited gives the focus up again there.
    view.tfPhone()->input.becomeFirstResponder.accept(rx::Unit{});
    endEditingOnTap(customView(), bag_);
    // The column holds both the field and the button, so it is what the spinner locks; the header
    // lies outside it.
    view.btnNext()->setInternalView(view.container());
}

void PhoneInputViewController::bindViewModel(const PhoneInputViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    const auto& phone = *view.tfPhone();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    bindings.networkActivity.asObservable().bind(view.btnNext()->activityBinding()).disposed(bag_);
    bindings.btnNextEnabled.asObservable().bind(view.btnNext()->enabledAlphaBinder()).disposed(bag_);
    // compactMap() drops missing values, so without a phone the field is left as it is and not
    // cleared.
    bindings.phoneNumber.asObservable().compactMap().bind(phone.input.value).disposed(bag_);
    bindings.isEditable.asObservable().bind(phone.configuration.enabled).disposed(bag_);
    // Only false gets through the filter: the field gives up the focus when it stops being
    // editable, but does not take it back when it becomes editable again.
    bindings.isEditable.asObservable()
        .filter([](bool editable) { return !editable; })
        .map([](bool) { return rx::Unit{}; })
        .bind(phone.input.resingFirstResponder)
        .disposed(bag_);
    // Missing descriptions are dropped, so the label keeps the text set by the view. What remains
    // is wrapped in an optional again because the label's binding takes one.
    bindings.description.asObservable()
        .compactMap()
        .map([](const std::string& text) { return std::optional(text); })
        .bind(uikit::textBinding(view.lblInfo()))
        .disposed(bag_);
}

void PhoneInputViewController::bindCommands(const PhoneInputViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnCancel()->btnAction()).bind(commands.cancel).disposed(bag_);
    uikit::tap(view.btnNext()).bind(commands.next).disposed(bag_);
    // The phone travels apart from the tap on the button, which carries no text of its own.
    view.tfPhone()->output.value.asObservable().bind(commands.phone).disposed(bag_);
}
