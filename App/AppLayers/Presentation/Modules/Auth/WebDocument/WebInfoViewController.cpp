/*
 * Shows a web page or a plain text and governs what the web view may open. Bindings from the view
 * model choose the visible view and start the load; the web view then answers through the
 * navigation delegate methods. Two flags join these halves: `loading_` marks the screen's own
 * load, as opposed to a link followed inside the page, and `overlayShown_` records whether that
 * load raised the activity overlay. Errors and activity go back through the view model's bindings,
 * which this controller also displays.
 */
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/CommonError.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"

namespace {

// In seconds, as is the fade below.
constexpr uikit::TimeInterval kPageTimeout = 60;
constexpr uikit::TimeInterval kFadeIn = 0.3;

}  // namespace

std::shared_ptr<WebInfoViewController> WebInfoViewController::create(kits::WKWebViewConfiguration configuration) {
    return std::shared_ptr<WebInfoViewController>(new WebInfoViewController(std::move(configuration)));
}

WebInfoViewController::~WebInfoViewController() {
    logRelease("WebInfoViewController");
}

const std::shared_ptr<WebInfoView>& WebInfoViewController::customView() {
    // The frame is only a starting size; the constraints lay the content out again once the view
    // gets its real bounds. The configuration is copied, since opensInside still needs it.
    if (!customView_) customView_ = WebInfoView::create({0, 0, 320, 480}, configuration_);
    return customView_;
}

void WebInfoViewController::loadView() {
    setView(customView());
}

void WebInfoViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("WebInfoViewController has no view model");
    // Views are set up first: binding can start a load at once, and the navigation delegate must
    // already be in place to judge it.
    setupViews();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void WebInfoViewController::setupViews() {
    hideBackButtonTitle(*this);
    customView()->wkWebView()->setNavigationDelegate(sharedAs<WebInfoViewController>());
    if (const auto navigation = navigationController()) {
        // The cast yields null if the navigation controller does not implement the gesture
        // delegate protocol.
        if (const auto& gesture = navigation->interactivePopGestureRecognizer())
            gesture->setDelegate(std::dynamic_pointer_cast<uikit::UIGestureRecognizerDelegate>(navigation));
    }
}

void WebInfoViewController::bindViewModel(const WebInfoViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto& view = *customView();
    // Errors and activity are bound ahead of the url, because a load started by that binding can
    // be refused and report its error before the binding call returns.
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    const auto isNone = [](const std::optional<std::string>& value) { return !value.has_value(); };
    // Each view is hidden while its own source is empty: a document given as a Url leaves the text
    // at nullopt, so only the web view shows, and a Text does the reverse.
    bindings.url.asObservable().map(isNone).bind(uikit::hiddenBinding(view.wkWebView())).disposed(bag_);
    bindings.text.asObservable().map(isNone).bind(uikit::hiddenBinding(view.textView())).disposed(bag_);
    bindings.text.asObservable()
        .bind(rx::Binder<std::optional<std::string>>(
            view.textView(), [](uikit::UITextView& textView, const std::optional<std::string>& text) {
                textView.setText(text.value_or(""));
            }))
        .disposed(bag_);
    // The first compactMap drops nullopt, the second drops addresses that do not parse; neither
    // starts a load.
    bindings.url.asObservable()
        .compactMap()
        .compactMap([](const std::string& address) { return kits::URL::fromString(address); })
        .bind(rx::Binder<kits::URL>(weakAs<WebInfoViewController>(),
                                    [](WebInfoViewController& controller, const kits::URL& url) { controller.load(url); }))
        .disposed(bag_);
    bindings.title.asObservable()
        .map([](const std::string& title) { return std::optional(title); })
        .bind(uikit::textBinding(view.lblTitle()))
        .disposed(bag_);
}

void WebInfoViewController::bindCommands(const WebInfoViewModelProtocol::Commands& commands) {
    uikit::tap(customView()->btnBack()).bind(commands.back).disposed(bag_);
}

void WebInfoViewController::load(const kits::URL& url) {
    const auto& webView = customView()->wkWebView();
    // Set before the call, because the web view may ask decidePolicyFor inside `load`, and a
    // refusal there must be recognised as the screen's own.
    loading_ = true;
    overlayShown_ = false;
    webView->load({.url = url, .cachePolicy = kits::URLRequest::CachePolicy::useProtocolCachePolicy,
                   .timeoutInterval = kPageTimeout});
    // The load may have ended already, refused before any request.
    if (!loading_) return;
    // Raised only for a load still under way. After an early refusal no later callback would come
    // to lower the overlay.
    overlayShown_ = true;
    viewModel_->bindings().networkActivity.accept(true);
    // Keeps a half-drawn page out of sight until finishLoading fades it in.
    webView->setAlpha(0);
}

bool WebInfoViewController::opensInside(const kits::URL& url) const {
    // The port counts as part of the host: with serverHost "host:8443", a page on "host:9443" is
    // outside, and so is an http page on the right host.
    return url.scheme == "https" && url.hasAuthority && url.hostAndPort() == configuration_.serverHost;
}

void WebInfoViewController::decidePolicyFor(kits::WKWebView& /*webView*/, const kits::WKNavigationAction& action,
                                             std::function<void(kits::WKNavigationActionPolicy)> decisionHandler) {
    // WebKit requires the handler to be called exactly once, so each path answers it first and
    // only then does its own work.
    if (opensInside(action.request.url)) {
        decisionHandler(kits::WKNavigationActionPolicy::allow);
        return;
    }
    decisionHandler(kits::WKNavigationActionPolicy::cancel);
    // A refused load of the screen's own ends with a word; a link of the page leaves the page as it is.
    if (loading_) {
        failLoading();
    } else if (action.navigationType == kits::WKNavigationType::linkActivated) {
        // Other refused navigations, such as a redirect made by a script, are dropped without
        // opening anything.
        openOutside(action.request.url);
    }
}

void WebInfoViewController::openOutside(const kits::URL& url) {
    // The answer may come after the screen has closed, hence the weak pointer; a successful
    // opening needs no message.
    uikit::UIApplication::shared().open(url.absoluteString(), [weakSelf = weakAs<WebInfoViewController>()](bool opened) {
        const auto self = weakSelf.lock();
        if (!self || opened) return;
        self->viewModel_->bindings().error.accept(
            CommonError::message(LocalizationService::localized("webInfo_linkCannotOpen")));
    });
}

void WebInfoViewController::didFinish(kits::WKWebView& /*webView*/, const kits::WKNavigation& /*navigation*/) {
    // Also runs after a link was followed inside the page. Both flags are then already false, so
    // only the alpha is set to 1 again.
    finishLoading();
}

void WebInfoViewController::didFailProvisionalNavigation(kits::WKWebView& /*webView*/,
                                                         const kits::WKNavigation& /*navigation*/,
                                                         const kits::NSError& /*error*/) {
    // A cancelled navigation can also be reported here. By then failLoading has cleared
    // `loading_`, so the user does not get a second alert; a failed link inside the page stays
    // silent too.
    if (loading_) failLoading();
}

void WebInfoViewController::finishLoading() {
    loading_ = false;
    // The exchange reads and clears the flag in one step, so the overlay is lowered only if this
    // load raised it.
    if (std::exchange(overlayShown_, false)) viewModel_->bindings().networkActivity.accept(false);
    // A copy of the pointer, not a reference: the animation block keeps the web view alive by
    // itself, without holding the controller.
    const auto webView = customView()->wkWebView();
    uikit::UIView::animate(kFadeIn, [webView] { webView->setAlpha(1); });
}

// The overlay must not stay over the back button: it ends, and the alert says the document could not be opened
// (the platform's reasons are English technical texts).
void WebInfoViewController::failLoading() {
    loading_ = false;
    // Does nothing for a load refused before the overlay was raised.
    if (std::exchange(overlayShown_, false)) viewModel_->bindings().networkActivity.accept(false);
    viewModel_->bindings().error.accept(CommonError::message(LocalizationService::localized("webInfo_loadFailed")));
}
