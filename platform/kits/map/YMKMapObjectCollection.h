#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/map/YMKMapObject.h"

namespace kits {

// The objects on a map, in the order they were added (later ones lie on top).
class YMKMapObjectCollection {
public:
    std::shared_ptr<YMKPlacemarkMapObject> addPlacemark(YMKPoint point, uikit::UIImage image);
    void remove(const std::shared_ptr<YMKMapObject>& object);
    void clear();

    const std::vector<std::shared_ptr<YMKPlacemarkMapObject>>& placemarks() const { return placemarks_; }
    // Called after every change, of the collection or of a placemark in it, for the view that draws them.
    void setChangeHandler(std::function<void()> handler) { *changed_ = std::move(handler); }

private:
    void notify() const {
        if (*changed_) (*changed_)();
    }

    std::vector<std::shared_ptr<YMKPlacemarkMapObject>> placemarks_;
    // Shared with the placemarks, which may outlive the collection.
    std::shared_ptr<std::function<void()>> changed_ = std::make_shared<std::function<void()>>();
};

}  // namespace kits
