#pragma once

#include <memory>

#include "platform/rx/Binder.h"

namespace uikit {
class UIView;
class UIViewController;
}  // namespace uikit

// The activity overlay of a screen: true covers the root view with a CustomActivityView unless it holds one
// already, false fades the one it holds out. Never loads the view: before it is loaded nothing happens.
void showCustomActivity(uikit::UIViewController& controller, bool show);
// The same with `view` as the container; ends editing in it first, whatever the value.
void showCustomActivity(uikit::UIView& view, bool show);

// What screens bind their view model's `networkActivity` to: on the main thread, loads the controller's view if
// needed, ends editing in it and shows or hides the overlay. The controller is held weakly.
rx::Binder<bool> networkActivityBinding(const std::shared_ptr<uikit::UIViewController>& controller);
