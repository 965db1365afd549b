/*
 * Forwards both calls to the process's running application, looked up anew each time, and keeps no
 * state of its own.
 */
#include "App/Root/Registrations/ApplicationUrlOpener.h"

#include "platform/uikit/controllers/UIApplication.h"

bool ApplicationUrlOpener::canOpenUrl(const std::string& url) const {
    return uikit::UIApplication::shared().canOpenURL(url);
}

void ApplicationUrlOpener::open(const std::string& url, std::function<void(bool)> completion) {
    uikit::UIApplication::shared().open(url, std::move(completion));
}
