#pragma once

#include <functional>

#include "platform/kits/web/WebKitTypes.h"

namespace kits {

class WKWebView;

// What the owner of a web view learns of its navigations, and the decision it takes on each; every method
// has the platform's default.
class WKNavigationDelegate {
public:
    virtual ~WKNavigationDelegate() = default;

    // Asked before every navigation: the app's loads, links and redirects. The handler may be called later;
    // only its first call counts.
    virtual void decidePolicyFor(WKWebView& /*webView*/, const WKNavigationAction& /*action*/,
                                 std::function<void(WKNavigationActionPolicy)> decisionHandler) {
        decisionHandler(WKNavigationActionPolicy::allow);
    }
    // The page has been shown.
    virtual void didFinish(WKWebView& /*webView*/, const WKNavigation& /*navigation*/) {}
    // The page could not be had: no answer, a time-out, an address that may not load inside the view.
    virtual void didFailProvisionalNavigation(WKWebView& /*webView*/, const WKNavigation& /*navigation*/,
                                              const NSError& /*error*/) {}
};

}  // namespace kits
