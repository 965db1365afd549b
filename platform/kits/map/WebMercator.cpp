/*
 * Converts between degrees and the zoom 0 world square with the spherical Mercator formulas.
 */
#include "platform/kits/map/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kits {

uikit::CGPoint WebMercator::project(const YMKPoint& point) {
    // At the poles the tangent and 1/cos grow without bound, so the latitude is clamped first.
    // Longitude isn't wrapped: 190 gives an x of about 263, past the square.
    const double latitude = std::clamp(point.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (point.longitude + 180) / 360 * tileSize;
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2 * tileSize;
    return {x, y};
}

YMKPoint WebMercator::unproject(uikit::CGPoint world) {
    const double longitude = world.x / tileSize * 360 - 180;
    // The middle, y = 128, gives n = 0 and so the equator.
    const double n = std::numbers::pi * (1 - 2 * world.y / tileSize);
    const double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

double WebMercator::worldSize(double zoom) { return tileSize * std::exp2(zoom); }

}  // namespace kits
