/*
 * Runs the payment page in a web view and reports its navigations to the view model. A published
 * address is loaded with the web view transparent, and a finished load fades it in. Each
 * navigation is first sent to the view model, which may recognise a return address, and only then
 * allowed or cancelled. A known outcome hides the page and shows an alert, and closing that alert
 * sends the finish command.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<PaymentViewController> PaymentViewController::create() {
    return std::shared_ptr<PaymentViewController>(new PaymentViewController());
}

PaymentViewController::~PaymentViewController() {
    logRelease("PaymentViewController");
}

const std::shared_ptr<PaymentView>& PaymentViewController::customView() {
    // The web view lives inside this view, so every caller must get the same instance or the
    // delegate and the page would end up on different ones.
    if (!customView_) customView_ = PaymentView::create({0, 0, 320, 480});
    return customView_;
}

void PaymentViewController::loadView() {
    setView(customView());
}

void PaymentViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("PaymentViewController has no view model");
    hideBackButtonTitle(*this);
    customView()->headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // Set before binding, so the delegate is in place when the first address is loaded.
    customView()->wkWebView()->setNavigationDelegate(
        std::static_pointer_cast<kits::WKNavigationDelegate>(sharedAs<PaymentViewController>()));
    bindViewModel();
}

void PaymentViewController::bindViewModel() {
    const auto self = sharedAs<uikit::UIViewController>();
    // The subscriptions sit in a bag owned by this controller; strong captures would keep it alive
    // through its own bag.
    const auto weakSelf = weakAs<PaymentViewController>();
    const auto& bindings = viewModel_->bindings();
    bindings.error.asObservable().compactMap().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.paymentUrl.asObservable()
        .compactMap()
        .subscribe([weakSelf](const std::string& address) {
            if (const auto controller = weakSelf.lock()) controller->loadPage(address);
        })
        .disposed(bag_);
    bindings.success.asObservable()
        .subscribe([weakSelf](bool success) {
            if (const auto controller = weakSelf.lock()) controller->showResult(success);
        })
        .disposed(bag_);
}

void PaymentViewController::loadPage(const std::string& address) {
    const auto url = kits::URL::fromString(address);
    // The view model has already parsed the address before publishing it, so this only guards the
    // dereference below.
    if (!url) return;
    const auto& webView = customView()->wkWebView();
    // Busy first: a page refused at once reports its failure from inside the load.
    viewModel_->bindings().networkActivity.accept(true);
    // Keeps a half-loaded page out of sight until didFinish() fades it in.
    webView->setAlpha(0);
    webView->load({.url = *url, .cachePolicy = kits::URLRequest::CachePolicy::useProtocolCachePolicy,
                   .timeoutInterval = 60});
}

void PaymentViewController::decidePolicyFor(kits::WKWebView&, const kits::WKNavigationAction& action,
                                            std::function<void(kits::WKNavigationActionPolicy)> decisionHandler) {
    const auto& url = action.request.url;
    // This has to come before the check below. The view model handles the address and sets
    // outcomeReached during this call, so the success address is already cancelled on the
    // navigation that reports it. A plain http address that is no return address leaves the flag
    // unset and is cancelled by its scheme instead.
    viewModel_->commands().loadedUrl.accept(url.absoluteString());
    // A recognised outcome ends the page: the return address is not loaded and nothing after it reports again.
    const bool allowed = !viewModel_->bindings().outcomeReached.value() && url.scheme == "https";
    // The handler is called once on either path, as WebKit requires of a policy decision.
    decisionHandler(allowed ? kits::WKNavigationActionPolicy::allow : kits::WKNavigationActionPolicy::cancel);
}

void PaymentViewController::didFinish(kits::WKWebView& webView, const kits::WKNavigation&) {
    // Ends the activity that began with the payment request and was kept on through the page load.
    viewModel_->bindings().networkActivity.accept(false);
    const auto weakWebView = webView.weakAs<kits::WKWebView>();
    // The animation holds the web view weakly, so a screen closed in the meantime is not kept
    // alive by it.
    uikit::UIView::animate(0.3, [weakWebView] {
        if (const auto view = weakWebView.lock()) view->setAlpha(1);
    });
}

void PaymentViewController::didFailProvisionalNavigation(kits::WKWebView&, const kits::WKNavigation&,
                                                         const kits::NSError&) {
    // The error itself is not passed on; the view model picks the message and ignores the failure
    // if the outcome is already known. Cancelling a return address can therefore end up here
    // without showing an error over the result.
    viewModel_->commands().loadFailed.accept(rx::Unit{});
}

void PaymentViewController::showResult(bool success) {
    // The page is hidden before the alert appears, so the form is not left visible behind the
    // result.
    customView()->wkWebView()->setHidden(true);
    if (success)
        showSuccessAlert();
    else
        showFailureAlert();
}

void PaymentViewController::showSuccessAlert() {
    showAlert(LocalizationService::localized("requestDetails_payment_success"));
}

void PaymentViewController::showFailureAlert() {
    showAlert(LocalizationService::localized("requestDetails_payment_failure"));
}

// Shows either result with a single OK button. The three ways of closing are merged and cut to the
// first event, so the finish command is sent at most once per alert even if a tap fires more than
// one of them.
void PaymentViewController::showAlert(const std::string& message) {
    const auto alert = VedraAlertController::create({.title = std::nullopt,
                                                     .subTitle = message,
                                                     .titleAlignment = VedraAlertView::TitleAlignment::left,
                                                     .buttonOk = VedraAlertView::OkButtonType::ok(),
                                                     .buttonCancel = std::nullopt,
                                                     .contentView = nullptr,
                                                     .dismissByTapAtBackground = true,
                                                     .dismissOnButtonTap = true,
                                                     .contentWidthMode = VedraAlertView::ContentWidthMode::fill});
    // Closing the alert on its background counts as its OK: either way the screen is done.
    rx::merge(alert->alert()->output.didOk.asObservable(), alert->alert()->output.didCancel.asObservable(),
              uikit::tap(alert->btnCloseBg()))
        .take(1)
        .bind(viewModel_->commands().finish)
        .disposed(bag_);
    // Follows the chain of presented controllers to its end. If this screen already shows a sheet,
    // the alert goes on that sheet, because a controller that is already presenting cannot present
    // another.
    const auto top = [this] {
        std::shared_ptr<uikit::UIViewController> controller = sharedAs<uikit::UIViewController>();
        while (auto presented = controller->presentedViewController()) controller = std::move(presented);
        return controller;
    }();
    top->present(alert, true);
}
