/*
 * Supplies the fade animation object for a modal transition; the direction is fixed at
 * construction, so presenting and dismissing each get an instance of their own, which gives the
 * same length for both directions.
 */
#pragma once

#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

// Fades a whole alert screen (dimmed background and card) in or out.
class AlertPresentAnimationController final : public uikit::UIViewControllerAnimatedTransitioning {
public:
    enum class FadeType { fadeIn, fadeOut };
    static constexpr uikit::TimeInterval duration = 0.3;

    // The constructor is protected, which std::make_shared cannot reach, so the object is made
    // with new.
    static std::shared_ptr<AlertPresentAnimationController> create(FadeType fading) {
        return std::shared_ptr<AlertPresentAnimationController>(new AlertPresentAnimationController(fading));
    }

    uikit::TimeInterval transitionDuration(const uikit::UIViewControllerContextTransitioning*) const override {
        return duration;
    }
    void animateTransition(const std::shared_ptr<uikit::UIViewControllerContextTransitioning>& context) override;

protected:
    explicit AlertPresentAnimationController(FadeType fading) : fading_(fading) {}

private:
    FadeType fading_;
};
