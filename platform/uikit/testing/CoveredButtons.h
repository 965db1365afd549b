#pragma once

#include <string>
#include <vector>

namespace uikit {

class UIWindow;

// The buttons of the screen shown in `window` (its topmost subview: the root's view, or the latest
// presentation) that a person sees (enabled, with a title or an image), and could not press whole: a touch at
// its centre or just inside the middle of one of its edges lands on something else while another reaches it,
// or, outside a scroll view, part of it lies below the screen or under the keyboard. A button wholly out of sight
// (under the keyboard, off the screen, under what covers all of it) does not count, nor one in a scroll view
// that shows only part of it. Each is described by its title (or its frame) and what is wrong. Nothing while a
// transition or an animation runs. The tree is taken as it was last laid out.
std::vector<std::string> coveredButtons(UIWindow& window);

}  // namespace uikit
