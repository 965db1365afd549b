/*
 * Connects the e-mail form to its view model in both directions: taps and typed text go into the
 * commands, while button state, spinner and errors come back through the bindings. The view is
 * made lazily and installed by loadView(); viewDidLoad() then prepares it and makes the
 * connections, so setViewModel() has to be called before the view loads. The subscriptions bound
 * here go into bag_ and end with the controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditView.h"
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

std::shared_ptr<EmailEditViewController> EmailEditViewController::create() {
    return std::shared_ptr<EmailEditViewController>(new EmailEditViewController());
}

EmailEditViewController::EmailEditViewController() {
    setHidesBottomBarWhenPushed(true);
}

EmailEditViewController::~EmailEditViewController() {
    logRelease("EmailEditViewController");
}

const std::shared_ptr<EmailEditView>& EmailEditViewController::customView() {
    if (!customView_) customView_ = EmailEditView::create({0, 0, 320, 480});
    return customView_;
}

void EmailEditViewController::loadView() {
    setView(customView());
}

void EmailEditViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("EmailEditViewController has no view model");
    setupUI();
    // The results are connected before the commands because activity and error are publish relays:
    // a value sent while nobody listens is lost.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void EmailEditViewController::setupUI() {
    const auto& view = *customView();
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{view.btnCancel()});
    view.tfEmail()->input.becomeFirstResponder.accept(rx::Unit{});
    endEditingOnTap(customView(), bag_);
    // This is what lets the button's spinner lock the form: the button gets the whole column,
    // field included.
    view.btnNext()->setInternalView(view.container());
}

void EmailEditViewController::bindViewModel(const EmailEditViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // This relay replays its current value, false at the start, so the button is disabled before
    // anything is typed.
    bindings.btnNextEnabled.asObservable().bind(view.btnNext()->enabledAlphaBinder()).disposed(bag_);
    bindings.networkActivity.asObservable().bind(view.btnNext()->activityBinding()).disposed(bag_);
}

void EmailEditViewController::bindCommands(const EmailEditViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnCancel()->btnAction()).bind(commands.cancel).disposed(bag_);
    uikit::tap(view.btnNext()).bind(commands.next).disposed(bag_);
    view.tfEmail()->output.value.asObservable().bind(commands.email).disposed(bag_);
}
