#pragma once

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/kits/map/MapTypes.h"
#include "platform/kits/map/YMKMapObjectCollection.h"
#include "platform/uikit/views/Geometry.h"

namespace kits {

// The map of a map view: its camera, its objects and the gestures it answers. Animated moves step on the
// main run loop's clock. Main thread only.
class YMKMap {
public:
    using CameraCallback = std::function<void(bool finished)>;

    static constexpr float minZoom = 0;
    static constexpr float maxZoom = 21;
    // Frames of an animated move.
    static constexpr platform::Duration frameInterval = std::chrono::milliseconds(16);

    YMKMap();
    ~YMKMap();
    YMKMap(const YMKMap&) = delete;
    YMKMap& operator=(const YMKMap&) = delete;

    const YMKCameraPosition& cameraPosition() const { return camera_; }
    // Moves the camera at once, ending a running animation (its callback learns false).
    void move(const YMKCameraPosition& position);
    // A duration of 0 moves at once; otherwise the camera travels there in frames on the run loop. The callback
    // learns true when the camera arrived and false when another move took over.
    void move(const YMKCameraPosition& position, const YMKAnimation& animation, CameraCallback callback);
    // The camera that shows the whole box in the viewport, north up and from straight above.
    YMKCameraPosition cameraPosition(const YMKBoundingBox& box) const;

    YMKMapObjectCollection& mapObjects() { return objects_; }
    const YMKMapObjectCollection& mapObjects() const { return objects_; }

    bool isRotateGesturesEnabled() const { return rotateGestures_; }
    void setRotateGesturesEnabled(bool enabled) { rotateGestures_ = enabled; }
    bool isZoomGesturesEnabled() const { return zoomGestures_; }
    void setZoomGesturesEnabled(bool enabled) { zoomGestures_ = enabled; }
    bool isScrollGesturesEnabled() const { return scrollGestures_; }
    void setScrollGesturesEnabled(bool enabled) { scrollGestures_ = enabled; }

    // The size of the view that shows the map; the screen's until the view has been laid out.
    uikit::CGSize viewportSize() const;
    void setViewportSize(uikit::CGSize size) { viewport_ = size; }
    // Called after every change of the camera, for the view that draws the map.
    void setCameraChangeHandler(std::function<void()> handler) { cameraChanged_ = std::move(handler); }

private:
    struct Flight;

    void setCamera(const YMKCameraPosition& position);
    void endFlight(bool finished);
    void step();

    YMKCameraPosition camera_;
    YMKMapObjectCollection objects_;
    bool rotateGestures_ = true;
    bool zoomGestures_ = true;
    bool scrollGestures_ = true;
    uikit::CGSize viewport_;
    std::function<void()> cameraChanged_;
    std::unique_ptr<Flight> flight_;
};

}  // namespace kits
