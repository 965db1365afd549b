#pragma once

namespace uikit {
class UIViewController;
}

// Screens draw their own header, so the bar's back button of the screen pushed next must show no text: a plain
// item with an empty title and no action.
void hideBackButtonTitle(uikit::UIViewController& controller);
