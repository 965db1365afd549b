#include "platform/kits/map/YMKMapObjectCollection.h"

#include <algorithm>

namespace kits {

std::shared_ptr<YMKPlacemarkMapObject> YMKMapObjectCollection::addPlacemark(YMKPoint point, uikit::UIImage image) {
    auto placemark = std::make_shared<YMKPlacemarkMapObject>(point, std::move(image));
    placemarks_.push_back(placemark);
    notify();
    return placemark;
}

void YMKMapObjectCollection::remove(const std::shared_ptr<YMKMapObject>& object) {
    std::erase_if(placemarks_, [&](const auto& placemark) { return placemark == object; });
    notify();
}

void YMKMapObjectCollection::clear() {
    placemarks_.clear();
    notify();
}

}  // namespace kits
