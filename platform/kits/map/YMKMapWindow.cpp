/*
 * Converts points of the globe to points of the map view and back through the Web Mercator plane,
 * reading camera and viewport from the map at each call. One way takes the offset from the camera
 * target, scales it by two to the power of the zoom, turns it and adds half the viewport; the
 * other undoes this in reverse.
 */
#include "platform/kits/map/YMKMapWindow.h"

#include <cmath>
#include <numbers>

#include "platform/kits/map/WebMercator.h"

namespace kits {

uikit::CGPoint YMKMapWindow::worldToScreen(const YMKPoint& point) const {
    const auto& camera = map_->cameraPosition();
    const double scale = std::exp2(camera.zoom);
    const double world = WebMercator::worldSize(camera.zoom);
    const auto projected = WebMercator::project(point);
    const auto centre = WebMercator::project(camera.target);
    double dx = (projected.x - centre.x) * scale;
    const double dy = (projected.y - centre.y) * scale;
    // The world repeats east and west: the nearest copy of the point is the one shown.
    dx = std::remainder(dx, world);
    // With azimuth 90, a point 10 above the centre (dx 0, dy -10) turns to (-10, 0), so north lies
    // on the left.
    const double angle = -camera.azimuth * std::numbers::pi / 180;
    const auto viewport = map_->viewportSize();
    return {viewport.width / 2 + dx * std::cos(angle) - dy * std::sin(angle),
            viewport.height / 2 + dx * std::sin(angle) + dy * std::cos(angle)};
}

YMKPoint YMKMapWindow::screenToWorld(uikit::CGPoint point) const {
    const auto& camera = map_->cameraPosition();
    const double scale = std::exp2(camera.zoom);
    const auto viewport = map_->viewportSize();
    const double sx = point.x - viewport.width / 2;
    const double sy = point.y - viewport.height / 2;
    const double angle = camera.azimuth * std::numbers::pi / 180;
    const double dx = sx * std::cos(angle) - sy * std::sin(angle);
    const double dy = sx * std::sin(angle) + sy * std::cos(angle);
    const auto centre = WebMercator::project(camera.target);
    // fmod keeps the sign of its first operand, so west of the date line -6 must become 250 on a
    // world 256 wide.
    double x = std::fmod(centre.x + dx / scale, WebMercator::tileSize);
    if (x < 0) x += WebMercator::tileSize;
    return WebMercator::unproject({x, centre.y + dy / scale});
}

void YMKMapWindow::setUserLocationLayer(std::shared_ptr<YMKUserLocationLayer> layer) {
    // Other owners may keep the old layer; without this it would go on calling the handler.
    if (userLocation_) userLocation_->setChangeHandler(nullptr);
    userLocation_ = std::move(layer);
    if (userLocation_) userLocation_->setChangeHandler(userLocationChanged_);
}

void YMKMapWindow::setUserLocationChangeHandler(std::function<void()> handler) {
    userLocationChanged_ = std::move(handler);
    if (userLocation_) userLocation_->setChangeHandler(userLocationChanged_);
}

}  // namespace kits
