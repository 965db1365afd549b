/*
 * Decides when a pre-order may be created, sends it and reports the outcome. Commands from the
 * screen and the office from the module input end up in relays and a few fields, and each change
 * that matters recomputes whether the create button is enabled. A press checks the same conditions
 * again, builds the parameters for the selected tab and hands them to the request service. Success
 * publishes the order info, a plain failure allows another try, and a conflict reloads the cart
 * and finishes the module. Relays deliver synchronously, so the order of subscriptions and
 * assignments matters throughout.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewModel.h"

#include <algorithm>
#include <cctype>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/Observable.h"

using corvel::CreateRequestParams;

namespace {

// The HTTP status Conflict, the one answer that ends the pre-order instead of leaving the form
// open for another try.
constexpr int conflictCode = 409;

// Spaces alone are no address, although what was typed is sent as it is.
bool hasVisibleText(const std::optional<std::string>& text) {
    // The bytes are taken as unsigned char because std::isspace is undefined for negative values,
    // which the bytes of Cyrillic UTF-8 text are where char is signed. An absent text, "" and "
    // " give false; "А" gives true.
    return text && std::any_of(text->begin(), text->end(), [](unsigned char c) { return !std::isspace(c); });
}

}  // namespace

// moduleInput must not be null, since bindModuleInput and moduleInput() dereference it without a
// check.
std::shared_ptr<PreorderDeliveryTypeViewModel> PreorderDeliveryTypeViewModel::create(
    Dependencies dependencies, std::shared_ptr<ModuleInput> moduleInput) {
    std::shared_ptr<PreorderDeliveryTypeViewModel> viewModel(
        new PreorderDeliveryTypeViewModel(std::move(dependencies), std::move(moduleInput)));
    // Binding waits until a shared_ptr owns the object: in the constructor weak_from_this() would
    // be empty, and the callbacks would find nothing to lock.
    viewModel->bindCommands();
    viewModel->bindModuleInput();
    return viewModel;
}

PreorderDeliveryTypeViewModel::~PreorderDeliveryTypeViewModel() {
    logRelease("PreorderDeliveryTypeViewModel");
}

// Position -1 and a position without a case differ for the caller: -1 sets selectedMenu_ to
// unknown, while nullopt, as for 7, is filtered out and leaves selectedMenu_ as it was.
std::optional<PreorderDeliveryTypeViewModel::SegmentMenu> PreorderDeliveryTypeViewModel::segmentMenu(int position) {
    switch (position) {
        case 0: return SegmentMenu::pickup;
        case 1: return SegmentMenu::toAddress;
        case -1: return SegmentMenu::unknown;
        default: return std::nullopt;
    }
}

void PreorderDeliveryTypeViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    // Must come before the next subscription, because updateRequestOrderEnabled reads
    // selectSegment. The other way round, a change from tab 0 to tab 1 would still be judged by
    // the rule for pickup.
    commands_.selectedSegment.asObservable().bind(bindings_.selectSegment).disposed(bag_);
    commands_.selectedSegment.asObservable()
        .subscribe([weakSelf](int) {
            if (const auto self = weakSelf.lock()) self->updateRequestOrderEnabled();
        })
        .disposed(bag_);
    // The answer comes back separately, through the office relay of the module input.
    commands_.addressOnMap.asObservable().bind(moduleOutput_.addressMap).disposed(bag_);
    commands_.changeAddress.asObservable()
        .subscribe([weakSelf](const std::string& address) {
            const auto self = weakSelf.lock();
            if (!self) return;
            // Stored before the recomputation, which reads the address from this relay.
            self->bindings_.address.accept(address);
            self->updateRequestOrderEnabled();
        })
        .disposed(bag_);
    // The comment has no part in enabling the button, so nothing is recomputed here. An erased
    // comment becomes an empty string, not nullopt.
    commands_.changeComment.asObservable()
        .map([](const std::string& comment) { return std::optional<std::string>(comment); })
        .bind(bindings_.comment)
        .disposed(bag_);
    // The order of the two outputs is part of the contract with the coordinator.
    commands_.openCatalog.asObservable().bind(moduleOutput_.finish).disposed(bag_);
    commands_.openCatalog.asObservable().bind(moduleOutput_.openCatalog).disposed(bag_);
    // The request list is announced before finish, the reverse of the catalogue above; subscribers
    // are called in the order in which they subscribed.
    commands_.openOrderList.asObservable().bind(moduleOutput_.openOrderList).disposed(bag_);
    commands_.openOrderList.asObservable().bind(moduleOutput_.finish).disposed(bag_);
    // The relay replays its initial 0 on subscription, so selectedMenu_ is already pickup when
    // create() returns, even if no tab has been touched.
    bindings_.selectSegment.asObservable()
        .compactMap([](int position) { return segmentMenu(position); })
        .subscribe([weakSelf](SegmentMenu menu) {
            if (const auto self = weakSelf.lock()) self->selectedMenu_ = menu;
        })
        .disposed(bag_);
    commands_.requestOrder.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->requestOrder();
        })
        .disposed(bag_);
}

void PreorderDeliveryTypeViewModel::bindModuleInput() {
    const auto weakSelf = weak_from_this();
    // Also runs once at binding time with the initial nullopt, which settles the button's first
    // state.
    bindings_.addressMap.asObservable()
        .subscribe([weakSelf](const std::optional<AddressCardView::Model>&) {
            if (const auto self = weakSelf.lock()) self->updateRequestOrderEnabled();
        })
        .disposed(bag_);
    // An empty office is dropped, so a chosen office stays until another one replaces it.
    moduleInput_->office.asObservable()
        .compactMap()
        .subscribe([weakSelf](const corvel::Office& office) {
            if (const auto self = weakSelf.lock()) self->applyOffice(office);
        })
        .disposed(bag_);
}

void PreorderDeliveryTypeViewModel::applyOffice(const corvel::Office& office) {
    // Set before the card is published, because addressMap calls updateRequestOrderEnabled at once
    // and that reads officeId_. In the reverse order the first office would leave the button
    // disabled.
    officeId_ = office.id;
    bindings_.addressMap.accept(AddressCardView::Model{.title = office.title,
                                                       .descriptionText = office.address.value_or(""),
                                                       .additionalInfo = office.workingHours.value_or("")});
}

// Only the data of the visible tab counts: with an office chosen and no address, tab 0 enables the
// button and tab 1 disables it.
void PreorderDeliveryTypeViewModel::updateRequestOrderEnabled() {
    switch (bindings_.selectSegment.value()) {
        case 0: bindings_.isEnabledRequestOrder.accept(officeId_.has_value()); break;
        case 1: bindings_.isEnabledRequestOrder.accept(hasVisibleText(bindings_.address.value())); break;
        default: bindings_.isEnabledRequestOrder.accept(false); break;
    }
}

// Repeats the conditions of the button, since a press arrives as a plain command and does not
// depend on the button's enabled state.
void PreorderDeliveryTypeViewModel::requestOrder() {
    if (creating_) return;
    switch (selectedMenu_) {
        case SegmentMenu::pickup:
            if (!officeId_) return;
            // An address or comment typed on the other tab stays in its relay but is left out of a
            // pickup request.
            createRequest(CreateRequestParams{.officeId = officeId_, .contractId = currentContractId()});
            break;
        case SegmentMenu::toAddress:
            if (!hasVisibleText(bindings_.address.value())) return;
            // The comment is optional: nullopt if nothing was ever typed, an empty string if it
            // was typed and erased.
            createRequest(CreateRequestParams{.contractId = currentContractId(),
                                              .deliveryAddress = bindings_.address.value(),
                                              .deliveryComment = bindings_.comment.value()});
            break;
        case SegmentMenu::unknown: break;
    }
}

// Read at the moment of the press, so the request carries the contract stored then. With no stored
// contract the request is still sent, just without a contract id.
std::optional<std::string> PreorderDeliveryTypeViewModel::currentContractId() const {
    const auto contract = dp.accountService->storedContract();
    return contract ? std::optional<std::string>(contract->id) : std::nullopt;
}

void PreorderDeliveryTypeViewModel::createRequest(const CreateRequestParams& params) {
    // Set before subscribing: if an error came back during the subscription, a later assignment
    // would undo the reset in handleRequestError and block further tries.
    creating_ = true;
    bindings_.networkActivity.accept(true);
    // The callbacks hold the view model weakly, so a running creation does not keep it alive after
    // the screen is left.
    const auto weakSelf = weak_from_this();
    // The request service carries the creation to its end, emptying the cart, also when this screen is left
    // first; the screen only listens for the message.
    dp.requestService->createRequest(params)
        .subscribe(
            [weakSelf](const corvel::RequestModel& request) {
                if (const auto self = weakSelf.lock()) self->handleRequestCreated(request);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleRequestError(error);
            })
        .disposed(bag_);
}

// creating_ stays true on purpose: the request exists, and a further press must not create a
// second one.
void PreorderDeliveryTypeViewModel::handleRequestCreated(const corvel::RequestModel& request) {
    // Activity ends before the message is published, so the screen is no longer busy when the
    // alert comes up.
    bindings_.networkActivity.accept(false);
    bindings_.orderInfo.accept(
        OrderInfo{.title = request.title.value_or(""),
                  .description = LocalizationService::localized("order_alert_createRequestSuccess_description")});
}

// Opens the form for another try first, then reports the error; handleConflict comes last because
// it may close the form again.
void PreorderDeliveryTypeViewModel::handleRequestError(const rx::Error& error) {
    creating_ = false;
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
    handleConflict(error);
}

void PreorderDeliveryTypeViewModel::handleConflict(const rx::Error& error) {
    const auto* networkError = error.as<halden::NetworkServiceError>();
    // An error of another type gives a null pointer here and counts as a plain failure, like a
    // network error with a different code.
    if (!networkError || networkError->code() != conflictCode) return;
    // Blocks the button again after the reset in handleRequestError, so networkActivity goes true,
    // false, true over a creation that ends in 409.
    creating_ = true;
    bindings_.networkActivity.accept(true);
    // The server refuses a cart that is empty or holds a line that can no longer be ordered: the cart is shown
    // as the server holds it now rather than emptied, so no line it still holds disappears from the cart tab.
    // The cart service carries the call past this screen, which the coordinator pops at once.
    static_cast<void>(dp.cartService->getCart());
    // Sent last, after the error is out and the cart call has been started; nothing of the view
    // model is used after it.
    moduleOutput_.finish.accept(rx::Unit{});
}
