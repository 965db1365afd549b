/*
 * Connects the feedback form to its view model in both directions. Once the view has loaded, the
 * view model's relays feed the fields, the radio group, the Send button, the office table and the
 * alerts; after that the form's edits, taps and radio choices are forwarded as commands. The
 * screen makes no decisions about the channel: a radio choice goes to the view model and comes
 * back as the current channel, which then switches the content.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/KeyboardAvoidance.h"

using TypeCommunication = FeedbackViewModelProtocol::TypeCommunication;

std::shared_ptr<FeedbackViewController> FeedbackViewController::create() {
    return std::shared_ptr<FeedbackViewController>(new FeedbackViewController());
}

FeedbackViewController::~FeedbackViewController() {
    logRelease("FeedbackViewController");
}

const std::shared_ptr<FeedbackView>& FeedbackViewController::customView() {
    if (!customView_) customView_ = FeedbackView::create({0, 0, 320, 480});
    return customView_;
}

void FeedbackViewController::loadView() {
    setView(customView());
}

void FeedbackViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("FeedbackViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // The send button sits at the bottom: typing the message, the customer still sees it above the keyboard.
    uikit::KeyboardAvoidance::setKeptInSight(*customView(), customView()->btnSend());
    // State flows in before commands flow out, so the form already shows the view model's current
    // values when its own output is connected.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void FeedbackViewController::bindViewModel(const FeedbackViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    // The subscriptions live in bag_, which this controller owns; a strong pointer captured in one
    // of them would keep the controller alive for good.
    const auto weak = weakAs<FeedbackViewController>();
    const auto& view = customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // No channel chosen yet is an empty value, which compactMap drops, so the content switches
    // only on a real channel.
    bindings.typeCommunication.asObservable()
        .compactMap()
        .subscribe([weak](TypeCommunication type) {
            if (const auto controller = weak.lock()) controller->showContent(type);
        })
        .disposed(bag_);
    bindings.isEnableSendButton.asObservable().bind(view->btnSend()->enabledAlphaBinder()).disposed(bag_);
    const std::weak_ptr<RadioGroupView> radioGroup = view->radioGroupView();
    bindings.radioGroupItems.asObservable()
        .compactMap()
        .subscribe([radioGroup](const std::vector<RadioGroupView::Item>& items) {
            if (const auto group = radioGroup.lock()) group->setItems(items);
        })
        .disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // A message not written yet shows as an empty field. Typed text makes a round trip through
    // here: the field sends changeComment, the view model stores it in comment, and the same text
    // is handed back to the field.
    bindings.comment.asObservable()
        .map([](const std::optional<std::string>& text) { return text.value_or(""); })
        .bind(view->tfMessage()->input.value)
        .disposed(bag_);
    bindings.email.asObservable()
        .map([](const std::optional<std::string>& text) { return text.value_or(""); })
        .bind(view->tfEmail()->input.value)
        .disposed(bag_);
    // This must stay after the subscription that sets the items: a channel already present is
    // delivered on subscribing, and its index needs a filled group. The enum value is the index,
    // so email selects 0 and phone selects 1.
    bindings.typeCommunication.asObservable()
        .compactMap()
        .subscribe([radioGroup](TypeCommunication type) {
            if (const auto group = radioGroup.lock()) group->setSelect(static_cast<int>(type));
        })
        .disposed(bag_);
    rxDataSource_ = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
    // All offices go into one section. Until the first list arrives the empty value is dropped and
    // the table is given no rows.
    uikit::bindItems(bindings.contacts.asObservable().compactMap().map([](const auto& rows) {
        return std::vector{RxSectionModel::makeSingleSection(rows)};
    }),
                     view->tvListContacts(), rxDataSource_)
        .disposed(bag_);
    bindings.showAlert.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto controller = weak.lock()) controller->showAlert(text);
        })
        .disposed(bag_);
}

void FeedbackViewController::bindCommands(const FeedbackViewModelProtocol::Commands& commands) {
    const auto& view = customView();
    view->tfMessage()->output.value.asObservable().bind(commands.changeComment).disposed(bag_);
    view->tfEmail()->output.value.asObservable().bind(commands.changeEmail).disposed(bag_);
    const std::weak_ptr<FeedbackView> weakView = view;
    // Editing is ended inside map, so that happens before the index reaches the view model and the
    // content changes. The view is held weakly because the subscription hangs on its own radio
    // group.
    view->radioGroupView()->selectedIndex()
        .map([weakView](int index) {
            if (const auto shown = weakView.lock()) shown->endEditing(true);
            return index;
        })
        .bind(commands.changeTypeCommunication)
        .disposed(bag_);
    uikit::tap(view->btnSend()).bind(commands.send).disposed(bag_);
    // The end of editing is sent apart from the edits because an address left empty is replaced by
    // the account's at that moment, not while the customer is still clearing the field.
    view->tfEmail()->output.endEditing.asObservable().bind(commands.endChangeEmail).disposed(bag_);
}

void FeedbackViewController::showContent(TypeCommunication type) {
    customView()->showEmailContent(type == TypeCommunication::email);
}

// Shows a text with an OK button alone, for information: a tap on the button or on the background
// closes it, and the choice is not passed back to the view model.
void FeedbackViewController::showAlert(const std::string& text) {
    VedraAlertController::showIgnoringResult({.title = std::string(),
                                              .subTitle = text,
                                              .titleAlignment = VedraAlertView::TitleAlignment::left,
                                              .buttonOk = VedraAlertView::OkButtonType::ok(),
                                              .buttonCancel = std::nullopt,
                                              .contentView = nullptr,
                                              .dismissByTapAtBackground = true,
                                              .dismissOnButtonTap = true,
                                              .contentWidthMode = VedraAlertView::ContentWidthMode::fill});
}
