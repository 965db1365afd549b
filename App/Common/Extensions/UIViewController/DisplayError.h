#pragma once

#include <memory>

#include "platform/rx/Binder.h"
#include "platform/rx/Error.h"

namespace uikit {
class UIViewController;
}

// What every screen controller binds its view model's `error` binding to: each error shows the common alert
// titled with the localised "common_error" and the error's description, with the one capitalised
// "common_cancel" button. The controller is held weakly; delivery is on the main thread.
rx::Binder<rx::Error> errorBinding(const std::shared_ptr<uikit::UIViewController>& controller);

// Shows one error in the common alert; the alert's answer is not used.
void showCommonError(const rx::Error& error);
