/*
 * Offers the three buttons to the controller, which ties the taps of one to the state of another.
 * Styles are chosen in the source file, so this header needs only `ActivityButton`.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"

// The three looks of the app's standard button, 48 points high each.
class UIKitButtonsView final : public ShowcasePageView {
public:
    static constexpr uikit::CGFloat buttonHeight = 48;

    static std::shared_ptr<UIKitButtonsView> create(uikit::CGRect frame = {});

    const std::shared_ptr<ActivityButton>& btnSolidRed() const { return btnSolidRed_; }
    const std::shared_ptr<ActivityButton>& btnBorderRed() const { return btnBorderRed_; }
    const std::shared_ptr<ActivityButton>& btnSolidBlue() const { return btnSolidBlue_; }

protected:
    using ShowcasePageView::ShowcasePageView;

private:
    // Null after construction; `create` fills all three before it returns the view.
    std::shared_ptr<ActivityButton> btnSolidRed_;
    std::shared_ptr<ActivityButton> btnBorderRed_;
    std::shared_ptr<ActivityButton> btnSolidBlue_;
};
