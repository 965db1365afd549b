/*
 * Changes map objects and reports each change to their holder, and passes taps to weakly held
 * listeners.
 */
#include "platform/kits/map/YMKMapObject.h"

#include <algorithm>

namespace kits {

void YMKMapObject::addTapListener(const std::shared_ptr<YMKMapObjectTapListener>& listener) {
    tapListeners_.push_back(listener);
}

void YMKMapObject::removeTapListener(const std::shared_ptr<YMKMapObjectTapListener>& listener) {
    // Drops every entry for this listener, even if it was added twice, and clears out listeners
    // that no longer exist.
    std::erase_if(tapListeners_, [&](const auto& held) { return held.lock() == listener || held.expired(); });
}

void YMKMapObject::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

void YMKPlacemarkMapObject::setGeometry(YMKPoint point) {
    geometry_ = point;
    changed();
}

void YMKPlacemarkMapObject::setIcon(uikit::UIImage icon) {
    icon_ = std::move(icon);
    changed();
}

bool YMKMapObject::handleTap(const YMKPoint& point) {
    // Loops over a copy, because a listener may add or remove listeners while it answers.
    for (const auto& held : std::vector(tapListeners_)) {
        if (const auto listener = held.lock(); listener && listener->onMapObjectTap(*this, point)) return true;
    }
    return false;
}

}  // namespace kits
