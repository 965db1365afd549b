#pragma once

#include <memory>

namespace uikit {

class UITextField;
class UIView;

// The text field after `field` in reading order (top to bottom, then left to right) among those a person could
// focus in its tree; none after the last.
std::shared_ptr<UITextField> nextTextField(UITextField& field);

// Tab (forward) and Shift+Tab in `window`: the focus moves to the next (or previous) text field in reading order
// among those a person could focus on the layer of the window that holds the focus (a screen, or what is
// presented over it), round from the last to the first; without a focus in the window, to the first (or last)
// field of its top-most shown layer. Answers whether a field took the focus.
bool tabToTextField(UIView& window, bool forward);

}  // namespace uikit
