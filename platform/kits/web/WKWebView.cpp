/*
 * Carries a page load from request to shown page, one navigation at a time. load and activateLink
 * put a fresh Navigation in current_ and pass it to navigate, which asks the delegate. An allowed
 * request goes through fetch to the transport, and answer then follows a redirect back into
 * navigate, commits a document or fails. Callbacks hold weak references and do nothing unless
 * their navigation is still current_, so current_ must be set before navigate runs, and clearing
 * it silences whatever comes in late.
 */
#include "platform/kits/web/WKWebView.h"

#include <algorithm>
#include <chrono>

namespace kits {
namespace {

// Views copy this when they are made, so a later change reaches only views created after it.
WKWebViewConfiguration& defaultConfiguration() {
    static WKWebViewConfiguration configuration;
    return configuration;
}

// Reduces the header to a bare lower-case type: "Text/HTML ; charset=utf-8" gives "text/html". An
// answer without the header counts as HTML.
std::string mediaType(const HttpHeaders& headers) {
    std::string type = headers.value("Content-Type").value_or("text/html");
    type = type.substr(0, type.find(';'));
    std::ranges::transform(type, type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    type.erase(type.find_last_not_of(' ') + 1);
    return type;
}

NSError urlError(int code, std::string description) {
    return {.domain = "NSURLErrorDomain", .code = code, .localizedDescription = std::move(description)};
}

}  // namespace

// State of one load across all its redirects. current_ keeps it alive between callbacks; `decided`
// starts over at each redirect, while `redirects` keeps counting.
struct WKWebView::Navigation {
    std::shared_ptr<WKNavigation> token = std::make_shared<WKNavigation>();
    std::shared_ptr<HttpCall> call;
    platform::TimerHandle timeout;
    int redirects = 0;
    bool decided = false;
};

void WKWebView::setDefaultConfiguration(WKWebViewConfiguration configuration) {
    defaultConfiguration() = std::move(configuration);
}

WKWebView::WKWebView() : WKWebView(defaultConfiguration()) {}

WKWebView::WKWebView(WKWebViewConfiguration configuration)
    : configuration_(std::move(configuration)), page_(WebPageView::create()) {}

// Subviews need their superview owned by a shared_ptr, which it is not yet inside the constructor.
void WKWebView::attachPage() {
    if (!page_->superview()) addSubview(page_);
}

WKWebView::~WKWebView() { stopLoading(); }

// Made at the first fetch and then kept, so the certificate file is taken from the configuration
// once per view.
HttpTransport& WKWebView::transport() {
    if (!transport_) {
        transport_ = std::make_unique<HttpTransport>(HttpTransportSettings{.extraCaFile = configuration_.extraCaFile});
    }
    return *transport_;
}

void WKWebView::layoutSubviews() {
    attachPage();
    page_->setFrame(bounds());
    page_->setNeedsLayout();
}

std::shared_ptr<WKNavigation> WKWebView::load(URLRequest request) {
    stopLoading();
    attachPage();
    std::weak_ptr<WKWebView> weakSelf = std::static_pointer_cast<WKWebView>(shared_from_this());
    // The view owns the page and the page owns this handler, so a strong reference here would keep
    // both alive for good.
    page_->setLinkHandler([weakSelf](const std::string& href) {
        if (const auto self = weakSelf.lock()) self->activateLink(href);
    });
    auto navigation = std::make_shared<Navigation>();
    current_ = navigation;
    navigate(navigation, {.request = std::move(request), .navigationType = WKNavigationType::other});
    // The navigation may already be over here: a delegate that answers at once can have refused
    // it, or been told of its failure, before the caller gets the token.
    return navigation->token;
}

void WKWebView::stopLoading() {
    if (!current_) return;
    if (current_->call) current_->call->cancel();
    current_->timeout.cancel();
    current_ = nullptr;
}

void WKWebView::activateLink(const std::string& href) {
    const auto base = url_.value_or(URL{});
    const auto address = base.resolving(href);
    if (!address) return;
    // A link to a place on the page shown scrolls there without a request, as browsers do.
    if (address->fragment && url_) {
        URL page = *address;
        // Giving both addresses the same fragment compares them without it: on /a#x, a link to
        // "#y" resolves to /a#y and matches. If the page has no such anchor, the address stays as
        // it was and nothing is requested.
        page.fragment = url_->fragment;
        if (page == *url_) {
            if (page_->scrollToAnchor(*address->fragment)) url_ = address;
            return;
        }
    }
    stopLoading();
    auto navigation = std::make_shared<Navigation>();
    current_ = navigation;
    navigate(navigation, {.request = {.url = *address}, .navigationType = WKNavigationType::linkActivated});
}

void WKWebView::navigate(const std::shared_ptr<Navigation>& navigation, WKNavigationAction action) {
    navigation->decided = false;
    std::weak_ptr<WKWebView> weakSelf = std::static_pointer_cast<WKWebView>(shared_from_this());
    std::weak_ptr<Navigation> weakNavigation = navigation;
    // The delegate may keep this handler and call it after the view is gone or another load has
    // begun, hence the weak references and the checks before it acts.
    auto decide = [weakSelf, weakNavigation, request = action.request](WKNavigationActionPolicy policy) {
        const auto self = weakSelf.lock();
        const auto navigation = weakNavigation.lock();
        if (!self || !navigation || self->current_ != navigation || navigation->decided) return;
        navigation->decided = true;
        if (policy == WKNavigationActionPolicy::cancel) {
            // A refusal ends the load without a delegate call; the page shown before stays, with
            // its address and title.
            self->current_ = nullptr;
            return;
        }
        self->fetch(navigation, request);
    };
    if (const auto delegate = delegate_.lock()) {
        delegate->decidePolicyFor(*this, action, std::move(decide));
    } else {
        decide(WKNavigationActionPolicy::allow);
    }
}

void WKWebView::fetch(const std::shared_ptr<Navigation>& navigation, const URLRequest& request) {
    const URL& address = request.url;
    // Checked after the delegate's consent and again for each redirect, so neither can lead to
    // another host or to plain http.
    if (address.scheme != "https" || !address.hasAuthority || address.hostAndPort() != configuration_.serverHost) {
        fail(navigation, {.domain = "WebKitErrorDomain", .code = 101,
                          .localizedDescription = "This address does not open inside the app: " + address.absoluteString()});
        return;
    }
    std::weak_ptr<WKWebView> weakSelf = std::static_pointer_cast<WKWebView>(shared_from_this());
    std::weak_ptr<Navigation> weakNavigation = navigation;
    // The time runs anew for each request: with 60 seconds, a redirect answered after 50 gives its
    // target another 60. Time the delegate spends deciding is not counted, and a negative interval
    // becomes zero.
    const auto timeout = std::chrono::duration_cast<platform::Duration>(
        std::chrono::duration<double>(std::max(request.timeoutInterval, 0.0)));
    navigation->timeout = platform::RunLoop::main().postAfter(timeout, [weakSelf, weakNavigation] {
        const auto self = weakSelf.lock();
        const auto navigation = weakNavigation.lock();
        if (!self || !navigation || self->current_ != navigation) return;
        if (navigation->call) navigation->call->cancel();
        self->fail(navigation, urlError(-1001, "The request timed out."));
    });
    HttpRequest http{.method = "GET", .url = address.absoluteString()};
    http.headers.add("Accept", "text/html, text/plain;q=0.9, */*;q=0.1");
    if (request.cachePolicy == URLRequest::CachePolicy::reloadIgnoringLocalCacheData) http.headers.add("Cache-Control", "no-cache");
    navigation->call = transport().send(std::move(http), [weakSelf, weakNavigation, request](HttpTransport::Result result) {
        const auto self = weakSelf.lock();
        const auto navigation = weakNavigation.lock();
        if (!self || !navigation || self->current_ != navigation) return;
        navigation->timeout.cancel();
        self->answer(navigation, request, std::move(result));
    });
}

void WKWebView::answer(const std::shared_ptr<Navigation>& navigation, const URLRequest& request,
                       HttpTransport::Result result) {
    if (const auto* failure = std::get_if<TransportError>(&result)) {
        fail(navigation, failure->connectionFailed() ? urlError(-1004, "Could not connect to the server.")
                                                   : urlError(-1, failure->description));
        return;
    }
    const auto& response = std::get<HttpResponse>(result);
    if (response.status >= 300 && response.status < 400) {
        const auto location = response.headers.value("Location");
        // A relative Location is resolved against the address that sent it, not the one first
        // loaded.
        const auto target = location ? request.url.resolving(*location) : std::nullopt;
        if (!target) {
            fail(navigation, urlError(-1000, "The server redirected to a bad address."));
            return;
        }
        // Counted before the test, so with a limit of 20 the twentieth redirect is followed and
        // the twenty-first fails.
        if (++navigation->redirects > redirectLimit) {
            fail(navigation, urlError(-1007, "Too many redirects."));
            return;
        }
        navigate(navigation, {.request = {.url = *target, .cachePolicy = request.cachePolicy,
                                          .timeoutInterval = request.timeoutInterval},
                              .navigationType = WKNavigationType::other});
        return;
    }
    // Statuses outside 300 to 399 all come here, so the body of a 404 is shown and reported as
    // finished like any other page.
    const std::string type = mediaType(response.headers);
    if (type == "text/html" || type == "application/xhtml+xml") {
        commit(navigation, request.url, HtmlDocument::parse(response.body));
    } else if (type.starts_with("text/")) {
        commit(navigation, request.url, HtmlDocument::plainText(response.body));
    } else {
        fail(navigation, {.domain = "WebKitErrorDomain", .code = 102,
                          .localizedDescription = "This kind of document cannot be shown: " + type});
    }
}

// Clears current_ before telling the delegate, so a load started inside the callback is not wiped
// out. Callers must pass their own shared_ptr rather than current_ itself, which would be null by
// the time the token is read. The former page, address and title stay.
void WKWebView::fail(const std::shared_ptr<Navigation>& navigation, NSError error) {
    current_ = nullptr;
    if (const auto delegate = delegate_.lock()) delegate->didFailProvisionalNavigation(*this, *navigation->token, error);
}

void WKWebView::commit(const std::shared_ptr<Navigation>& navigation, const URL& address, const HtmlDocument& document) {
    current_ = nullptr;
    // Address and title are in place before the delegate hears of the page, so it can read both in
    // didFinish. After redirects this is the last address, which later relative links resolve
    // against.
    url_ = address;
    title_ = document.title;
    page_->show(document, address);
    setNeedsLayout();
    if (const auto delegate = delegate_.lock()) delegate->didFinish(*this, *navigation->token);
}

}  // namespace kits
