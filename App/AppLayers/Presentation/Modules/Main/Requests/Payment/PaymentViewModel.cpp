/*
 * Starts a payment for the order id it receives and watches the page's navigations for the result.
 * The service's answer supplies the form address, which is checked and published for the
 * controller to load. Addresses reported back go through outcome(), and the first match publishes
 * the result and tells the flow that the request has changed. Errors from the service, a bad form
 * address or a failed load all end in fail().
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModel.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Payments/PaymentsService.h"
#include "App/Common/CommonError.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/kits/URL.h"
#include "platform/rx/Binder.h"

namespace {

// Accepts only an https address with a host. An http address, a bare path or text that does not
// parse is refused before it reaches the web view.
bool isPageAddress(const std::string& address) {
    const auto url = kits::URL::fromString(address);
    return url && url->scheme == "https" && url->hasAuthority && !url->host.empty();
}

}  // namespace

// Both return addresses read dp.returnHost, not the moved-from parameter. This relies on dp being
// declared before them in the class, since members are initialised in declaration order.
PaymentViewModel::PaymentViewModel(Dependencies dependencies, rx::PublishRelay<std::string> orderId)
    : dp(std::move(dependencies)),
      successURL("https://" + dp.returnHost + "/success"),
      failureURL("https://" + dp.returnHost + "/failure"),
      moduleInput_{.orderId = std::move(orderId)} {}

std::shared_ptr<PaymentViewModel> PaymentViewModel::create(Dependencies dependencies,
                                                           rx::PublishRelay<std::string> orderId) {
    std::shared_ptr<PaymentViewModel> viewModel(new PaymentViewModel(std::move(dependencies), std::move(orderId)));
    // Must follow the shared_ptr's creation, because bind() takes weak references to this object.
    viewModel->bind();
    return viewModel;
}

PaymentViewModel::~PaymentViewModel() {
    logRelease("PaymentViewModel");
}

void PaymentViewModel::bind() {
    moduleInput_.orderId.asObservable()
        .subscribe([weakSelf = weak_from_this()](const std::string& orderId) {
            if (const auto self = weakSelf.lock()) self->initPayment(orderId);
        })
        .disposed(bag_);
    commands_.loadedUrl.asObservable()
        .bind(rx::Binder<std::string>(weak_from_this(), [](PaymentViewModel& self, const std::string& address) {
            self.handleLoadedURL(address);
        }))
        .disposed(bag_);
    commands_.loadFailed.asObservable()
        .subscribe([weakSelf = weak_from_this()](const rx::Unit&) {
            const auto self = weakSelf.lock();
            // Once the outcome is known the page does not matter any more.
            if (!self || self->bindings_.outcomeReached.value()) return;
            self->fail(CommonError::message(LocalizationService::localized("requestDetails_payment_loadError")));
        })
        .disposed(bag_);
    // Closing the alert is passed straight to the flow; it is separate from finishPayment, which
    // is sent earlier, when the outcome is recognised.
    commands_.finish.asObservable().bind(moduleOutput_.finish).disposed(bag_);
}

void PaymentViewModel::initPayment(const std::string& orderId) {
    // Switched on before the request so the wait is covered; it goes off when the page has loaded,
    // on a recognised outcome or in fail().
    bindings_.networkActivity.accept(true);
    dp.paymentsService->initPayment({.orderId = orderId, .returnUrl = successURL, .failUrl = failureURL})
        .subscribe(
            [weakSelf = weak_from_this()](const corvel::InitPaymentResponce& answer) {
                const auto self = weakSelf.lock();
                if (!self) return;
                if (!isPageAddress(answer.formUrl)) {
                    self->fail(
                        CommonError::message(LocalizationService::localized("requestDetails_payment_loadError")));
                    return;
                }
                // The activity stays on: the page load takes over.
                self->bindings_.paymentUrl.accept(answer.formUrl);
            },
            [weakSelf = weak_from_this()](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag_);
}

// Compares parsed parts, not text. With the success address, "/success?id=1" matches because the
// query is not part of the path, while "/success/more" does not. A page that merely carries the
// return address in its own query fails on the host.
std::optional<bool> PaymentViewModel::outcome(const std::string& address) const {
    const auto url = kits::URL::fromString(address);
    // The return addresses are built without a port or user name, so an address with either is not
    // one of them.
    if (!url || url->scheme != "https" || !url->hasAuthority || url->port || !url->user.empty()) return std::nullopt;
    for (const auto& [returnAddress, result] : {std::pair{&successURL, true}, std::pair{&failureURL, false}}) {
        const auto expected = kits::URL::fromString(*returnAddress);
        if (expected && url->host == expected->host && url->path == expected->path) return result;
    }
    return std::nullopt;
}

void PaymentViewModel::handleLoadedURL(const std::string& address) {
    // Redirects can report several addresses; after the first match the rest are ignored, so a
    // later failure address cannot overturn a success.
    if (bindings_.outcomeReached.value()) return;
    const auto result = outcome(address);
    if (!result) return;
    // The flag is set first, so anything triggered by the events below already sees the payment as
    // decided. The controller also reads it right after reporting the address.
    bindings_.outcomeReached.accept(true);
    bindings_.networkActivity.accept(false);
    bindings_.success.accept(*result);
    // Sent for failure as well as success, and without waiting for the alert to be closed.
    moduleOutput_.finishPayment.accept(rx::Unit{});
}

// Activity goes off before the error is published, so the message does not appear under a busy
// overlay. The outcome stays undecided.
void PaymentViewModel::fail(rx::Error error) {
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(std::move(error));
}
