#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"

// The app's standard button: an activity button in one of four fixed looks.
class CommonButton : public ActivityButton {
public:
    enum class Style { solidRed, borderRed, solidBlue, plainGray };
    static constexpr uikit::CGFloat disabledAlpha = 0.7;

    static std::shared_ptr<CommonButton> create(Style style);

    // The title font and insets shared by every style, then the style's colours and border; restyles a button.
    virtual void apply(Style style);

    // true: alpha 1 and enabled; false: alpha 0.7 and disabled. Main thread.
    rx::Binder<bool> enabledAlphaBinder();

protected:
    CommonButton() : ActivityButton(uikit::CGRect{}) {}
};
