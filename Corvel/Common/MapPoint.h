#pragma once

namespace corvel {

// A point on the map, in degrees; built by the app to place offices and pickup points.
struct MapPoint {
    double longitude = 0;
    double latitude = 0;
};

}  // namespace corvel
