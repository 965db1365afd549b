#pragma once

namespace uikit {
class UIViewController;
}

// The screen pushed after `controller` shows a back arrow without text: the platform's back title is never shown.
void hideBackButtonTitle(uikit::UIViewController& controller);
