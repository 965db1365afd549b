#pragma once

namespace uikit {

class UIView;

// Escape in `window`: the top-most shown view (the front-most shown, touchable subview at each level) and then its
// ancestors are asked for their way out (`accessibilityPerformEscape`) until one takes it; a modal layer (a
// dimmer, a busy overlay) that has none ends the search, since what lies under it is out of reach. When nothing
// in the window takes it, the keyboard's bar does (its Done ends editing). Answers whether something took it;
// where the top-most layer has no way out nothing happens.
bool performEscape(UIView& window);

}  // namespace uikit
