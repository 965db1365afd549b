#pragma once

#include <string>
#include <vector>

namespace uikit {

class UIWindow;

// The buttons of the screen shown in `window` (its topmost subview: the root's view, or the latest
// presentation) that a person is meant to press (enabled, with a title or an image) and could not press whole:
// a touch at its centre or just inside the middle of one of its edges lands on something else, also when all of
// them do; outside a scroll view, part or all of it lies under the keyboard or runs past the screen's bottom; in
// a scroll view, no scroll brings it whole into sight clear of what lies over the list. Not counted: a button
// wholly off the screen or clipped away by what holds it (a folded panel, a header that slid away), one behind a
// modal layer (a pop-up, a busy overlay), and one in a list that a modal layer covers wherever it shows. Each is
// described by its title (or its frame) and what is wrong. Nothing while a transition or an animation runs. The
// tree is taken as it was last laid out.
std::vector<std::string> coveredButtons(UIWindow& window);

}  // namespace uikit
