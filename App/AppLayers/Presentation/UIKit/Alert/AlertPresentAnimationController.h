#pragma once

#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

// Fades a whole alert screen (dimmed background and card) in or out.
class AlertPresentAnimationController final : public uikit::UIViewControllerAnimatedTransitioning {
public:
    enum class FadeType { fadeIn, fadeOut };
    static constexpr uikit::TimeInterval duration = 0.3;

    explicit AlertPresentAnimationController(FadeType fading) : fading_(fading) {}

    uikit::TimeInterval transitionDuration(const uikit::UIViewControllerContextTransitioning*) const override {
        return duration;
    }
    void animateTransition(const std::shared_ptr<uikit::UIViewControllerContextTransitioning>& context) override;

private:
    FadeType fading_;
};
