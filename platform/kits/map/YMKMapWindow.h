#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKUserLocation.h"

namespace kits {

// The window of a map view onto its map: where a place of the globe stands in the view, and back.
class YMKMapWindow {
public:
    YMKMapWindow() : map_(std::make_shared<YMKMap>()) {}

    const std::shared_ptr<YMKMap>& map() const { return map_; }

    // View points from the top left corner of the map view.
    uikit::CGPoint worldToScreen(const YMKPoint& point) const;
    YMKPoint screenToWorld(uikit::CGPoint point) const;

    // The user-location layer, once the map kit made one for this window.
    const std::shared_ptr<YMKUserLocationLayer>& userLocationLayer() const { return userLocation_; }
    void setUserLocationLayer(std::shared_ptr<YMKUserLocationLayer> layer);
    // Called after each change of what the user-location layer shows, whenever the layer comes, for the view.
    void setUserLocationChangeHandler(std::function<void()> handler);

private:
    std::shared_ptr<YMKMap> map_;
    std::shared_ptr<YMKUserLocationLayer> userLocation_;
    std::function<void()> userLocationChanged_;
};

}  // namespace kits
