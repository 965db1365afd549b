/*
 * Starts a refresh and reports valueChanged, unless one is running or the control is disabled.
 */
#include "platform/uikit/UIRefreshControl.h"

namespace uikit {

void UIRefreshControl::pullTriggered() {
    if (refreshing_ || !isEnabled()) return;
    refreshing_ = true;
    sendActions(Event::valueChanged);
}

}  // namespace uikit
