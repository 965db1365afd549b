#pragma once

#include <string>

#include "platform/kits/URL.h"
#include "platform/uikit/animation/UIViewAnimation.h"

namespace kits {

// A request for a page, with the time it may take before it fails as timed out.
struct URLRequest {
    enum class CachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

    URL url;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    uikit::TimeInterval timeoutInterval = 60;
};

enum class WKNavigationType { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };

// What the page is about to do: the request of a link, a redirect (type other) or the app's own load.
struct WKNavigationAction {
    URLRequest request;
    WKNavigationType navigationType = WKNavigationType::other;
};

enum class WKNavigationActionPolicy { cancel, allow };

// Why a navigation failed, in the platform's domains and codes ("NSURLErrorDomain" -1001 is a time-out).
struct NSError {
    std::string domain;
    int code = 0;
    std::string localizedDescription;
};

// The identity of one load, handed to the delegate with each of its events.
class WKNavigation {};

}  // namespace kits
