/*
 * Ties the pre-order view to its view model in both directions: bindings flow into the widgets,
 * and taps and typed text flow back as commands. The view model has to be set before the view
 * loads, because viewDidLoad does all the wiring once. After a successful creation the order info
 * opens an alert, and the button chosen there becomes the command that leads to the request list
 * or to the catalogue. The subscriptions are collected in bag_, and those that call back into the
 * controller hold it weakly.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/Uppercased.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/controls/Streams.h"

using ResultAction = VedraAlertController::ResultAction;
using OrderInfo = PreorderDeliveryTypeViewModelProtocol::OrderInfo;

// The constructor is protected, which std::make_shared could not call, so the object is created
// with new here.
std::shared_ptr<PreorderDeliveryTypeViewController> PreorderDeliveryTypeViewController::create() {
    return std::shared_ptr<PreorderDeliveryTypeViewController>(new PreorderDeliveryTypeViewController());
}

// Set in the constructor, so the flag is already in place when the controller gets pushed.
PreorderDeliveryTypeViewController::PreorderDeliveryTypeViewController() { setHidesBottomBarWhenPushed(true); }

// The log line shows that the controller was really released; a subscription in bag_ that captured
// it strongly would keep the line from appearing.
PreorderDeliveryTypeViewController::~PreorderDeliveryTypeViewController() {
    logRelease("PreorderDeliveryTypeViewController");
}

// Creates the view on first use, so a caller that asks before the screen loads gets the same
// instance that loadView installs later.
const std::shared_ptr<PreorderDeliveryTypeView>& PreorderDeliveryTypeViewController::customView() {
    if (!customView_) customView_ = PreorderDeliveryTypeView::create();
    return customView_;
}

void PreorderDeliveryTypeViewController::loadView() { setView(customView()); }

void PreorderDeliveryTypeViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the wiring below, which dereferences the view model without any further test.
    if (!viewModel_) platform::fatal("PreorderDeliveryTypeViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // The button is given the whole root view, before bindBindings connects networkActivity to the
    // button's activity binding.
    customView()->btnRequest()->setInternalView(customView());
    // State comes first: the behavior relays replay their current values on subscription, so the
    // widgets show the view model's state before their own events are connected to the commands.
    bindBindings(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void PreorderDeliveryTypeViewController::bindBindings(const PreorderDeliveryTypeViewModelProtocol::Bindings& bindings) {
    const auto& view = *customView();
    const auto weakSelf = weakAs<PreorderDeliveryTypeViewController>();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // Closes the loop of a tab change: the tab strip sends selectedSegment, the view model stores
    // it in selectSegment, and the page follows from here.
    bindings.selectSegment.asObservable().bind(view.contentView()->input.select).disposed(bag_);
    bindings.orderInfo.asObservable()
        .bind(rx::Binder<OrderInfo>(weakSelf, [](PreorderDeliveryTypeViewController& controller, const OrderInfo& info) {
            controller.showSuccessAlert(info);
        }))
        .disposed(bag_);
    bindings.networkActivity.asObservable().bind(view.btnRequest()->activityBinding()).disposed(bag_);
    bindings.isEnabledRequestOrder.asObservable().bind(view.btnRequest()->enabledAlphaBinder()).disposed(bag_);
    // compactMap drops the initial nullopt, so the field is left alone until there is a text.
    // Typed text comes back this way too, since changeAddress stores it in the same relay.
    bindings.address.asObservable().compactMap().bind(view.tiAddressDeliver()->input.value).disposed(bag_);
    bindings.comment.asObservable().compactMap().bind(view.tiComment()->input.value).disposed(bag_);
    // Here nullopt is let through on purpose: the replayed initial value is what hides the card
    // until an office is chosen. The model is set before the card is shown, so it does not appear
    // with old content.
    bindings.addressMap.asObservable()
        .bind(rx::Binder<std::optional<AddressCardView::Model>>(
            view.officeCard(), [](AddressCardView& card, const std::optional<AddressCardView::Model>& model) {
                card.setModel(model);
                card.setHidden(!model);
            }))
        .disposed(bag_);
}

void PreorderDeliveryTypeViewController::bindCommands(const PreorderDeliveryTypeViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    // The raw index is passed on; which delivery type a position means is decided in the view
    // model.
    view.tsDeliveryType()->selectedIndexRelay().asObservable().bind(commands.selectedSegment).disposed(bag_);
    uikit::tap(view.btnRequest()).bind(commands.requestOrder).disposed(bag_);
    view.tiAddressDeliver()->output.value.asObservable().bind(commands.changeAddress).disposed(bag_);
    view.tiComment()->output.value.asObservable().bind(commands.changeComment).disposed(bag_);
    // The gesture's own value is dropped, because addressOnMap only says that a tap happened.
    uikit::tapGesture(view.pickupInfo())
        .map([](const auto&) { return rx::Unit{}; })
        .bind(commands.addressOnMap)
        .disposed(bag_);
}

// A tap on the background does not close the alert, so the customer goes on by choosing a button,
// and the result decides where to.
void PreorderDeliveryTypeViewController::showSuccessAlert(const OrderInfo& info) {
    VedraAlertView::Configuration configuration{
        .title = info.title,
        .subTitle = info.description,
        .titleAlignment = VedraAlertView::TitleAlignment::left,
        .buttonOk = VedraAlertView::OkButtonType::custom(uppercased(LocalizationService::localized("order_success_toOrderList"))),
        .buttonCancel = VedraAlertView::CancelButtonType::custom(LocalizationService::localized("order_success_toCatalog")),
        .contentView = nullptr,
        .dismissByTapAtBackground = false,
        .dismissOnButtonTap = true,
        .contentWidthMode = VedraAlertView::ContentWidthMode::fill};
    // take(1) ends the subscription after the first result, so one alert leads to one navigation.
    VedraAlertController::show(configuration)
        .take(1)
        .subscribe([weakSelf = weakAs<PreorderDeliveryTypeViewController>()](ResultAction result) {
            if (const auto self = weakSelf.lock()) self->handleSuccessAlertResult(result);
        })
        .disposed(bag_);
}

void PreorderDeliveryTypeViewController::handleSuccessAlertResult(ResultAction result) {
    // setViewModel can replace the pointer, even with null, after viewDidLoad has checked it.
    if (!viewModel_) return;
    // Every result other than ok leads to the catalogue, not just a press of the cancel button.
    if (result == ResultAction::ok)
        viewModel_->commands().openOrderList.accept(rx::Unit{});
    else
        viewModel_->commands().openCatalog.accept(rx::Unit{});
}
