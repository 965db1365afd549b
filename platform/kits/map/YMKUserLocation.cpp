/*
 * Keeps the shown user location in step with the layer's visibility and one device position shared
 * by the whole process. update() compares both with what it showed last, then adds, moves or
 * removes the view, calling the change handler before the listener. Setting the position alone
 * tells no layer, so update() must follow it.
 */
#include "platform/kits/map/YMKUserLocation.h"

namespace kits {
namespace {

std::optional<YMKPoint>& storedPosition() {
    static std::optional<YMKPoint> position;
    return position;
}

}  // namespace

void YMKCompositeIcon::setIcon(const std::string& name, uikit::UIImage image, YMKIconStyle style) {
    icons_.insert_or_assign(name, Layer{std::move(image), style});
    if (changed_) changed_();
}

YMKCompositeIcon& YMKUserLocationPin::useCompositeIcon() {
    if (!composite_) {
        // The composite icon is part of this pin and goes with it.
        composite_.emplace().setChangeHandler([this] { changed(); });
        changed();
    }
    return *composite_;
}

void YMKUserLocationLayer::setDevicePosition(std::optional<YMKPoint> position) { storedPosition() = position; }

std::optional<YMKPoint> YMKUserLocationLayer::devicePosition() { return storedPosition(); }

void YMKUserLocationLayer::setVisible(bool visible) {
    visible_ = visible;
    update();
}

void YMKUserLocationLayer::update() {
    const auto position = visible_ ? devicePosition() : std::nullopt;
    const auto listener = listener_.lock();
    if (!position) {
        if (view_) {
            // Moved out first, so that the listener still gets the departing objects while view()
            // already returns none.
            auto gone = std::move(*view_);
            view_.reset();
            shown_.reset();
            gone.pin->setChangeHandler(nullptr);
            notify();
            if (listener) listener->onObjectRemoved(gone);
        }
        return;
    }
    if (!view_) {
        view_.emplace();
        // The weak pointer makes a pin that outlives its layer call nothing.
        view_->pin->setChangeHandler([weak = std::weak_ptr(changed_)] {
            if (const auto handler = weak.lock(); handler && *handler) (*handler)();
        });
        shown_ = position;
        notify();
        if (listener) listener->onObjectAdded(*view_);
        return;
    }
    // An unchanged position brings neither a redraw nor an event.
    if (shown_ != position) {
        shown_ = position;
        notify();
        if (listener) listener->onObjectUpdated(*view_, YMKUserLocationEvent::positionChanged);
    }
}

}  // namespace kits
