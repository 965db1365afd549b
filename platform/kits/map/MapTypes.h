#pragma once

namespace kits {

// A place on the globe, in degrees.
struct YMKPoint {
    double latitude = 0;
    double longitude = 0;

    static YMKPoint pointWithLatitude(double latitude, double longitude) { return {latitude, longitude}; }
    bool operator==(const YMKPoint&) const = default;
};

struct YMKBoundingBox {
    YMKPoint southWest;
    YMKPoint northEast;

    static YMKBoundingBox boundingBoxWithSouthWest(YMKPoint southWest, YMKPoint northEast) { return {southWest, northEast}; }
};

// Where the camera looks: its target, zoom (0 shows the whole world in 256 points), azimuth (degrees
// clockwise from north, the direction at the top of the map) and tilt (degrees; the plain canvas shows the
// map from straight above whatever the tilt).
struct YMKCameraPosition {
    YMKPoint target;
    float zoom = 0;
    float azimuth = 0;
    float tilt = 0;

    static YMKCameraPosition cameraPositionWithTarget(YMKPoint target, float zoom, float azimuth, float tilt) {
        return {target, zoom, azimuth, tilt};
    }
    bool operator==(const YMKCameraPosition&) const = default;
};

struct YMKAnimation {
    // Smooth eases in and out; linear moves at one pace.
    enum class Type { smooth = 0, linear = 1 };

    Type type = Type::smooth;
    float duration = 0;  // seconds

    static YMKAnimation animationWithType(Type type, float duration) { return {type, duration}; }
};

}  // namespace kits
