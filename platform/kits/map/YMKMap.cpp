/*
 * Holds a map's camera and moves it at once or in timed frames, and works out the camera that fits
 * a box. Every camera change passes through setCamera, which limits zoom and tilt and then tells
 * the drawing view. At most one flight is stored; a new move first ends it, and each step computes
 * the camera from the flight's start and schedules the next step until the time is up.
 */
#include "platform/kits/map/YMKMap.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/map/WebMercator.h"
#include "platform/uikit/views/UIScreen.h"

namespace kits {
namespace {

float clampedZoom(float zoom) { return std::clamp(zoom, YMKMap::minZoom, YMKMap::maxZoom); }

// Azimuths differ by at most half a turn either way.
double azimuthStep(double from, double to) {
    // From 350 to 10 the raw difference is -340, which becomes +20: the camera turns through north
    // instead of nearly all the way round.
    double difference = std::fmod(to - from, 360.0);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return difference;
}

}  // namespace

// The state of one animated move. Progress comes from the clock and not from a count of frames, so
// late frames skip ahead and the move still ends on time.
struct YMKMap::Flight {
    YMKCameraPosition from;
    YMKCameraPosition to;
    YMKAnimation animation;
    platform::TimePoint start;
    CameraCallback callback;
    platform::TimerHandle timer;
};

YMKMap::YMKMap() : camera_{.target = {55.7522, 37.6156}, .zoom = 10} {}

YMKMap::~YMKMap() {
    // The pending timer captures this map and must not fire after it is gone. The callback isn't
    // called here.
    if (flight_) flight_->timer.cancel();
}

void YMKMap::setCamera(const YMKCameraPosition& position) {
    camera_ = position;
    camera_.zoom = clampedZoom(position.zoom);
    camera_.tilt = std::clamp(position.tilt, 0.0f, 90.0f);
    if (cameraChanged_) cameraChanged_();
}

void YMKMap::endFlight(bool finished) {
    if (!flight_) return;
    // Taken out of the member before the callback runs, so that the callback finds no flight in
    // progress.
    auto flight = std::move(flight_);
    flight->timer.cancel();
    if (flight->callback) flight->callback(finished);
}

void YMKMap::move(const YMKCameraPosition& position) {
    endFlight(false);
    setCamera(position);
}

void YMKMap::move(const YMKCameraPosition& position, const YMKAnimation& animation, CameraCallback callback) {
    endFlight(false);
    // This also keeps step from dividing by a zero duration.
    if (animation.duration <= 0) {
        setCamera(position);
        if (callback) callback(true);
        return;
    }
    flight_ = std::make_unique<Flight>(Flight{.from = camera_, .to = position, .animation = animation,
                                              .start = platform::RunLoop::main().now(), .callback = std::move(callback),
                                              .timer = {}});
    flight_->timer = platform::RunLoop::main().postAfter(frameInterval, [this] { step(); });
}

void YMKMap::step() {
    if (!flight_) return;
    const double elapsed = std::chrono::duration<double>(platform::RunLoop::main().now() - flight_->start).count();
    const double linear = std::clamp(elapsed / flight_->animation.duration, 0.0, 1.0);
    // Smooth easing starts and ends at zero speed: a quarter of the time covers about 0.16 of the
    // way, half the time covers half.
    const double t = flight_->animation.type == YMKAnimation::Type::smooth ? linear * linear * (3 - 2 * linear) : linear;
    if (linear >= 1) {
        const auto target = flight_->to;
        // The last frame uses the exact target, free of rounding. The flight is detached first, so
        // a callback that starts another move neither ends this one with false nor loses the new
        // flight.
        auto flight = std::move(flight_);
        setCamera(target);
        if (flight->callback) flight->callback(true);
        return;
    }
    // The target travels in a straight line on the projected map, not along the globe.
    const auto from = WebMercator::project(flight_->from.target);
    const auto to = WebMercator::project(flight_->to.target);
    const auto& a = flight_->from;
    const auto& b = flight_->to;
    setCamera({.target = WebMercator::unproject({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}),
               .zoom = static_cast<float>(a.zoom + (b.zoom - a.zoom) * t),
               .azimuth = static_cast<float>(std::fmod(a.azimuth + azimuthStep(a.azimuth, b.azimuth) * t + 360, 360.0)),
               .tilt = static_cast<float>(a.tilt + (b.tilt - a.tilt) * t)});
    flight_->timer = platform::RunLoop::main().postAfter(frameInterval, [this] { step(); });
}

uikit::CGSize YMKMap::viewportSize() const {
    if (viewport_.width > 0 && viewport_.height > 0) return viewport_;
    return uikit::UIScreen::main().bounds().size;
}

YMKCameraPosition YMKMap::cameraPosition(const YMKBoundingBox& box) const {
    const auto southWest = WebMercator::project(box.southWest);
    const auto northEast = WebMercator::project(box.northEast);
    const double spanX = std::abs(northEast.x - southWest.x);
    const double spanY = std::abs(northEast.y - southWest.y);
    const auto viewport = viewportSize();
    // A box without width or height sets no limit on that axis, so a single point gets the largest
    // zoom.
    double zoom = maxZoom;
    // Spans are in zoom 0 points and double with each zoom level: a span of 64 fits a 512-point
    // viewport at log2(8) = 3. The smaller result of the two axes shows the whole box.
    if (spanX > 0) zoom = std::min(zoom, std::log2(viewport.width / spanX));
    if (spanY > 0) zoom = std::min(zoom, std::log2(viewport.height / spanY));
    const auto centre = WebMercator::unproject({(southWest.x + northEast.x) / 2, (southWest.y + northEast.y) / 2});
    return {.target = centre, .zoom = clampedZoom(static_cast<float>(zoom)), .azimuth = 0, .tilt = 0};
}

}  // namespace kits
