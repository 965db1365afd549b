/*
 * Keeps the map's placemarks and passes their changes, along with its own, to one shared handler.
 */
#include "platform/kits/map/YMKMapObjectCollection.h"

#include <algorithm>

namespace kits {

std::shared_ptr<YMKPlacemarkMapObject> YMKMapObjectCollection::addPlacemark(YMKPoint point, uikit::UIImage image) {
    auto placemark = std::make_shared<YMKPlacemarkMapObject>(point, std::move(image));
    // The handler is looked up at each change, so one set later still serves older placemarks; the
    // weak pointer makes changes harmless once the collection is gone.
    placemark->setChangeHandler([weak = std::weak_ptr(changed_)] {
        if (const auto handler = weak.lock(); handler && *handler) (*handler)();
    });
    placemarks_.push_back(placemark);
    notify();
    return placemark;
}

void YMKMapObjectCollection::remove(const std::shared_ptr<YMKMapObject>& object) {
    std::erase_if(placemarks_, [&](const auto& placemark) {
        if (placemark != object) return false;
        // The caller may still hold the placemark, whose later changes no longer concern this map.
        placemark->setChangeHandler(nullptr);
        return true;
    });
    notify();
}

void YMKMapObjectCollection::clear() {
    for (const auto& placemark : placemarks_) placemark->setChangeHandler(nullptr);
    placemarks_.clear();
    notify();
}

}  // namespace kits
