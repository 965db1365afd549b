#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCargo.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/views/UIView.h"

// The state and behaviour the three container cells share, over their platform base class: one cargo view of
// class `View`, made with the container and kept for its life, pinned at `containerInsets`; a disposal bag
// renewed at every reuse; and, when `touchFeedback` is on, the `touchAnimation` of the cargo view.
template <class Base, class View, bool touchFeedback>
class CargoContainer : public Base {
public:
    using TouchAnimation = ContainerTouchAnimation;

    const std::shared_ptr<View>& cargoView() const { return cargoView_; }
    // Subscriptions of the current use of the container.
    rx::DisposeBag& disposeBag() { return disposeBag_; }
    const std::optional<TouchAnimation>& touchAnimation() const { return touchAnimation_; }
    void setTouchAnimation(std::optional<TouchAnimation> animation) { touchAnimation_ = animation; }
    uikit::UIEdgeInsets containerInsets() const { return containerInsets_; }
    void setContainerInsets(uikit::UIEdgeInsets insets) {
        containerInsets_ = insets;
        updateCargoConstraints();
    }
    // The cargo view's own colour while a `highlight` touch lasts.
    const std::optional<uikit::UIColor>& cargoViewBackgroundColor() const { return cargoViewBackgroundColor_; }

    virtual void addCargoView() = 0;
    // Remakes the cargo view's four edge constraints from `containerInsets`.
    virtual void updateCargoConstraints() { pinCargoView(*cargoView_, containerInsets_); }

    void prepareForReuse() override {
        Base::prepareForReuse();
        disposeBag_ = rx::DisposeBag();
    }
    void touchesBegan(const uikit::UITouches& touches) override {
        if constexpr (touchFeedback)
            if (const auto animation = touchAnimation_) animateCargoPressed(*cargoView_, *animation, cargoViewBackgroundColor_);
        Base::touchesBegan(touches);
    }
    void touchesEnded(const uikit::UITouches& touches) override {
        released();
        Base::touchesEnded(touches);
    }
    void touchesCancelled(const uikit::UITouches& touches) override {
        released();
        Base::touchesCancelled(touches);
    }

protected:
    template <class... Args>
    explicit CargoContainer(Args&&... args) : Base(std::forward<Args>(args)...), cargoView_(View::create()) {}

    // The steps of a new container, once it is owned.
    void setupCargo() {
        addCargoView();
        updateCargoConstraints();
    }

private:
    void released() {
        if constexpr (touchFeedback)
            if (const auto animation = touchAnimation_) animateCargoReleased(*cargoView_, *animation, cargoViewBackgroundColor_);
    }

    std::shared_ptr<View> cargoView_;
    rx::DisposeBag disposeBag_;
    std::optional<TouchAnimation> touchAnimation_;
    uikit::UIEdgeInsets containerInsets_;
    std::optional<uikit::UIColor> cargoViewBackgroundColor_;
};
