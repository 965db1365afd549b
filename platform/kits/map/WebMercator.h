#pragma once

#include "platform/kits/map/MapTypes.h"
#include "platform/uikit/views/Geometry.h"

namespace kits {

// The projection of web maps: the world is a square of 256 × 2^zoom points, x growing east from the 180th
// meridian and y growing south from about 85.0511° north, the latitude where the square ends.
struct WebMercator {
    static constexpr double tileSize = 256;
    static constexpr double maxLatitude = 85.05112877980659;

    // The point's place in the world square at zoom 0 (0 to 256 on both axes); latitudes beyond the square
    // are held at its edge.
    static uikit::CGPoint project(const YMKPoint& point);
    static YMKPoint unproject(uikit::CGPoint world);
    static double worldSize(double zoom);
};

}  // namespace kits
