#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/kits/net/HttpTransport.h"
#include "platform/kits/web/HtmlDocument.h"
#include "platform/kits/web/WKNavigationDelegate.h"
#include "platform/kits/web/WebPageView.h"
#include "platform/uikit/views/UIView.h"

namespace kits {

// Where web views may load pages from: https addresses of the server's host only.
struct WKWebViewConfiguration {
    // "host" or "host:port" of the server.
    std::string serverHost{};
    // PEM certificates trusted besides the system's (the loopback server's own).
    std::string extraCaFile{};
};

// A web view that asks its navigation delegate about every navigation (the app's loads, link taps and server
// redirects), loads allowed pages over the HTTPS transport with the request's time-out, and shows their HTML
// as a readable page. Scripts never run. Addresses other than https ones of the server's host fail without
// a request. Main thread only.
class WKWebView : public uikit::UIView {
public:
    // The configuration new web views take; the app sets it at launch.
    static void setDefaultConfiguration(WKWebViewConfiguration configuration);

    static std::shared_ptr<WKWebView> create() { return std::shared_ptr<WKWebView>(new WKWebView()); }
    static std::shared_ptr<WKWebView> create(WKWebViewConfiguration configuration) {
        return std::shared_ptr<WKWebView>(new WKWebView(std::move(configuration)));
    }
    ~WKWebView() override;

    // Held weakly, as on the platform.
    void setNavigationDelegate(const std::shared_ptr<WKNavigationDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<WKNavigationDelegate> navigationDelegate() const { return delegate_.lock(); }

    // Starts a navigation to the request's address, ending the one under way without a word to the delegate.
    std::shared_ptr<WKNavigation> load(URLRequest request);
    void stopLoading();
    bool isLoading() const { return current_ != nullptr; }
    // The address and title of the page shown.
    const std::optional<URL>& url() const { return url_; }
    const std::string& title() const { return title_; }

    const std::shared_ptr<WebPageView>& pageView() const { return page_; }

    void layoutSubviews() override;

    // Redirects followed in one navigation before it fails.
    static constexpr int redirectLimit = 20;

protected:
    WKWebView();
    explicit WKWebView(WKWebViewConfiguration configuration);

private:
    struct Navigation;

    void navigate(const std::shared_ptr<Navigation>& navigation, WKNavigationAction action);
    void fetch(const std::shared_ptr<Navigation>& navigation, const URLRequest& request);
    void answer(const std::shared_ptr<Navigation>& navigation, const URLRequest& request, HttpTransport::Result result);
    void fail(const std::shared_ptr<Navigation>& navigation, NSError error);
    void commit(const std::shared_ptr<Navigation>& navigation, const URL& address, const HtmlDocument& document);
    void activateLink(const std::string& href);
    void attachPage();
    HttpTransport& transport();

    WKWebViewConfiguration configuration_;
    std::weak_ptr<WKNavigationDelegate> delegate_;
    std::shared_ptr<WebPageView> page_;
    std::unique_ptr<HttpTransport> transport_;
    std::shared_ptr<Navigation> current_;
    std::optional<URL> url_;
    std::string title_;
};

}  // namespace kits
