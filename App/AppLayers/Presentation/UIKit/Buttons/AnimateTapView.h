#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/PressFade.h"
#include "platform/uikit/views/UIView.h"

// A plain view with a button's press fade, for tappable areas that are not buttons.
class AnimateTapView : public uikit::UIView {
public:
    static std::shared_ptr<AnimateTapView> create(uikit::CGRect frame = {});

    void touchesBegan(const uikit::UITouches& touches) override;
    void touchesEnded(const uikit::UITouches& touches) override;
    void touchesCancelled(const uikit::UITouches& touches) override;

protected:
    explicit AnimateTapView(uikit::CGRect frame) : UIView(frame) {}

private:
    PressFade pressFade_;
};
