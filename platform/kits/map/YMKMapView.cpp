/*
 * Draws a map as a grid with placemarks and the user's position, and turns drags, pinches, wheel
 * turns and taps into camera moves or taps on placemarks. The constructor builds the map window
 * and gestures, then create adds the redraw handlers, which need a weak pointer to the finished
 * view. Gestures don't draw: they move the camera, whose change handler asks for a redraw, and
 * drawing reads the current state afresh. The map's viewport size must follow the view's bounds,
 * since gestures measure from its middle.
 */
#include "platform/kits/map/YMKMapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kits/map/WebMercator.h"
#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/views/UIBezierPath.h"
#include "platform/uikit/input/UIGestureRecognizer.h"

namespace kits {

std::shared_ptr<YMKMapView> YMKMapView::create(uikit::CGRect frame) {
    std::shared_ptr<YMKMapView> view(new YMKMapView(frame));
    // The map may outlive its view: a screen holds it.
    const auto redraw = [weak = std::weak_ptr(view)] {
        if (const auto strong = weak.lock()) strong->setNeedsDisplay();
    };
    auto& map = *view->mapWindow_->map();
    map.setCameraChangeHandler(redraw);
    map.mapObjects().setChangeHandler(redraw);
    view->mapWindow_->setUserLocationChangeHandler(redraw);
    return view;
}

YMKMapView::YMKMapView(uikit::CGRect frame) : uikit::UIView(frame), mapWindow_(std::make_shared<YMKMapWindow>()) {
    setBackgroundColor(uikit::UIColor{0.96, 0.96, 0.94});
    setClipsToBounds(true);
    auto& map = *mapWindow_->map();
    // Until this is set the map reports the screen's size as its viewport.
    map.setViewportSize(frame.size);
    attachGestures();
}

void YMKMapView::attachGestures() {
    // The recognisers belong to this view and go with it, so their actions may hold it plainly.
    YMKMapView* const self = this;
    gesturePolicy_ = uikit::GestureRecognizerDelegatePolicy::create();
    // Lets a drag and a pinch run together, so two fingers can move and zoom the map at once.
    gesturePolicy_->simultaneousRecognition = [](uikit::UIGestureRecognizer&, uikit::UIGestureRecognizer&) { return true; };
    auto tap = uikit::UITapGestureRecognizer::create();
    tap->addTarget([self](uikit::UIGestureRecognizer& recognizer) {
        if (recognizer.state() == uikit::UIGestureRecognizer::recognized) self->tapped(recognizer.location(self));
    });
    addGestureRecognizer(tap);

    auto pan = uikit::UIPanGestureRecognizer::create();
    // Shared with the action below so that the starting target lasts from one call to the next.
    auto panStart = std::make_shared<YMKPoint>();
    pan->addTarget([self, panStart](uikit::UIGestureRecognizer& recognizer) {
        auto& map = *self->mapWindow_->map();
        if (!map.isScrollGesturesEnabled()) return;
        const auto& drag = static_cast<uikit::UIPanGestureRecognizer&>(recognizer);
        if (recognizer.state() == uikit::UIGestureRecognizer::State::began) *panStart = map.cameraPosition().target;
        const auto size = map.viewportSize();
        const auto moved = drag.translation(self);
        // The place that was under the finger stays under it.
        auto camera = map.cameraPosition();
        // The drag is measured from its start, so the camera goes back to the starting target
        // before the new one is read; measuring from the current target would count earlier
        // movement again.
        camera.target = *panStart;
        map.move(camera);
        // Dragging right brings what lay to the left into the middle: in a view 300 points wide, a
        // drag of 40 takes the place at x = 110 as the new target.
        camera.target = self->mapWindow_->screenToWorld({size.width / 2 - moved.x, size.height / 2 - moved.y});
        map.move(camera);
    });
    pan->setDelegate(gesturePolicy_);
    addGestureRecognizer(pan);

    auto pinch = uikit::UIPinchGestureRecognizer::create();
    auto pinchZoom = std::make_shared<float>();
    pinch->addTarget([self, pinchZoom](uikit::UIGestureRecognizer& recognizer) {
        auto& map = *self->mapWindow_->map();
        if (!map.isZoomGesturesEnabled()) return;
        const auto scale = static_cast<uikit::UIPinchGestureRecognizer&>(recognizer).scale();
        if (recognizer.state() == uikit::UIGestureRecognizer::State::began) *pinchZoom = map.cameraPosition().zoom;
        // The logarithm below needs a positive scale.
        if (scale <= 0) return;
        auto camera = map.cameraPosition();
        // Doubling the finger distance adds one zoom level and halving it takes one away. The
        // starting zoom is the base because the scale covers the whole pinch; move limits the
        // result.
        camera.zoom = *pinchZoom + static_cast<float>(std::log2(scale));
        map.move(camera);
    });
    pinch->setDelegate(gesturePolicy_);
    addGestureRecognizer(pinch);
}

// Drawing and tapping share this frame, so a tap is tested against the place where the icon shows.
// The icon's size doesn't change with the zoom.
uikit::CGRect YMKMapView::frameOf(const YMKPlacemarkMapObject& placemark) const {
    const auto size = placemark.icon().size();
    const auto at = mapWindow_->worldToScreen(placemark.geometry());
    return {{at.x - size.width / 2, at.y - size.height / 2}, size};
}

void YMKMapView::draw(uikit::CGContext& context, uikit::CGRect) const {
    const auto& map = *mapWindow_->map();
    const auto size = bounds().size;
    // Lines every power-of-two fraction of the world that leaves about 64 points between them.
    const double world = WebMercator::worldSize(map.cameraPosition().zoom);
    double step = WebMercator::tileSize;
    while (world / (WebMercator::tileSize / step) > 128 && step > 1e-9) step /= 2;
    // The halving stops with a spacing above 64 and at most 128 points. At zoom 10 the world is
    // 262144 points wide, and eleven halvings give a step of 0.125 and a spacing of 128.
    const double spacing = world * step / WebMercator::tileSize;
    // Lines are counted from the world's north-west corner, so the grid moves with the map and
    // doesn't stay fixed to the view.
    const auto origin = mapWindow_->worldToScreen(WebMercator::unproject({0, 0}));
    const auto grid = uikit::UIColor{0.86, 0.86, 0.84};
    // The view's diagonal, measured from the centre, covers the corners at every azimuth.
    const double reach = std::hypot(size.width, size.height);
    const auto centre = uikit::CGPoint{size.width / 2, size.height / 2};
    const double angle = -map.cameraPosition().azimuth * std::numbers::pi / 180;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // Lines are laid out in the unturned frame around the centre, then turned with the camera.
    const auto turn = [&](double x, double y) {
        return uikit::CGPoint{centre.x + x * cosA - y * sinA, centre.y + x * sinA + y * cosA};
    };
    // Turns the corner back around the centre, the inverse of the turn above.
    const double unturnedOriginX = (origin.x - centre.x) * cosA + (origin.y - centre.y) * sinA;
    const double unturnedOriginY = -(origin.x - centre.x) * sinA + (origin.y - centre.y) * cosA;
    uikit::UIBezierPath lines;
    lines.lineWidth = 1;
    // The first line at or after -reach that belongs to the grid: with reach 500, the corner at 30
    // and spacing 128, the ceiling is -4 and the line lies at -482.
    const double firstX = unturnedOriginX + std::ceil((-reach - unturnedOriginX) / spacing) * spacing;
    for (double x = firstX; x <= reach; x += spacing) {
        lines.moveTo(turn(x, -reach));
        lines.addLineTo(turn(x, reach));
    }
    const double firstY = unturnedOriginY + std::ceil((-reach - unturnedOriginY) / spacing) * spacing;
    for (double y = firstY; y <= reach; y += spacing) {
        lines.moveTo(turn(-reach, y));
        lines.addLineTo(turn(reach, y));
    }
    context.strokePath(lines, grid);
    // Drawn in the order they were added, over the grid and under the user's position.
    for (const auto& placemark : map.mapObjects().placemarks()) {
        if (placemark->isVisible()) context.drawImage(placemark->icon(), frameOf(*placemark));
    }
    drawUserLocation(context);
}

void YMKMapView::drawUserLocation(uikit::CGContext& context) const {
    const auto& layer = mapWindow_->userLocationLayer();
    const auto position = layer ? layer->position() : std::nullopt;
    if (!position) return;
    const auto at = mapWindow_->worldToScreen(*position);
    const auto& pin = *layer->view()->pin;
    if (!pin.isVisible()) return;
    if (!pin.compositeIcon()) {
        // The kit's own mark: a blue dot with a white rim.
        context.fillPath(uikit::UIBezierPath::ovalIn({{at.x - 9, at.y - 9}, {18, 18}}), uikit::UIColor::white());
        context.fillPath(uikit::UIBezierPath::ovalIn({{at.x - 6, at.y - 6}, {12, 12}}), uikit::UIColor::systemBlue());
        return;
    }
    for (const auto& [name, icon] : pin.compositeIcon()->icons()) {
        if (!icon.style.visible.value_or(true)) continue;
        const auto anchor = icon.style.anchor.value_or(uikit::CGPoint{0.5, 0.5});
        const double scale = icon.style.scale.value_or(1);
        const uikit::CGSize size{icon.image.size().width * scale, icon.image.size().height * scale};
        // The anchor is a share of the scaled size: a 40 by 60 icon at scale 0.5 measures 20 by
        // 30, and an anchor of (0.5, 1) puts the middle of its bottom edge on the position.
        context.drawImage(icon.image, {{at.x - size.width * anchor.x, at.y - size.height * anchor.y}, size});
    }
}

bool YMKMapView::scrollWheel(uikit::CGPoint location, uikit::CGFloat notches) {
    auto& map = *mapWindow_->map();
    if (!map.isZoomGesturesEnabled()) return false;
    if (notches == 0) return true;
    auto camera = map.cameraPosition();
    // Limited here as well as in move, so that at the largest zoom a further notch gives a share
    // of 0 below and the map doesn't slide towards the pointer.
    const float zoom = std::clamp(camera.zoom + static_cast<float>(notches), YMKMap::minZoom, YMKMap::maxZoom);
    // Distances on the screen scale by 2^zoom, so the new target is the place now shown the same share of the way
    // from the middle towards the pointer.
    const double towardsPointer = 1 - std::exp2(camera.zoom - zoom);
    const auto size = map.viewportSize();
    // Read while the camera still has its old zoom. One notch in gives a share of 0.5: with a
    // width of 400 and the pointer at 300, the new target is the place at 250. One notch out gives
    // -1 and the place at 100.
    camera.target = mapWindow_->screenToWorld({size.width / 2 + (location.x - size.width / 2) * towardsPointer,
                                               size.height / 2 + (location.y - size.height / 2) * towardsPointer});
    camera.zoom = zoom;
    map.move(camera);
    return true;
}

void YMKMapView::layoutSubviews() { mapWindow_->map()->setViewportSize(bounds().size); }

void YMKMapView::tapped(uikit::CGPoint point) {
    const YMKPoint place = mapWindow_->screenToWorld(point);
    // A copy, because a listener may add or remove placemarks during the loop.
    const auto placemarks = mapWindow_->map()->mapObjects().placemarks();
    // Goes from the last added to the first, so the placemark on top is asked first.
    for (auto it = placemarks.rbegin(); it != placemarks.rend(); ++it) {
        const auto& placemark = *it;
        if (!placemark->isVisible()) continue;
        const auto frame = frameOf(*placemark);
        const bool inside = point.x >= frame.origin.x - tapSlop && point.x <= frame.origin.x + frame.size.width + tapSlop &&
                            point.y >= frame.origin.y - tapSlop && point.y <= frame.origin.y + frame.size.height + tapSlop;
        // When no listener takes the tap, the search goes on to placemarks underneath.
        if (inside && placemark->handleTap(place)) return;
    }
}

}  // namespace kits
