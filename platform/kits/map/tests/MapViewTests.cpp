/*
 * Checks the projection against known values, then drives a map view with taps, pinches, camera
 * moves and user-location changes. The fixture puts a 320 by 480 view in a window with the camera
 * at zoom 15, so the camera target stands at (160, 240) and the expected positions follow from
 * that. The device position is static and outlives a test, so tests that set it clear it before
 * they end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/kits/map/WebMercator.h"
#include "platform/kits/map/YMKMapKit.h"
#include "platform/kits/map/YMKMapView.h"
#include "platform/kits/map/YMKUserLocation.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/render/testing/ViewPixels.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using kits::YMKCameraPosition;
using kits::YMKPoint;
using uikit::CGPoint;

// The world is a square of 256 with y growing southwards. Moscow's x, for example, is (37.6156 +
// 180) / 360 * 256 = 154.7489.
TEST(WebMercator, ProjectsAsWebMapsDo) {
    struct Case {
        const char* name;
        YMKPoint point;
        CGPoint world;
    };
    const Case cases[] = {
        {"null island", {0, 0}, {128, 128}},
        {"date line, north edge", {kits::WebMercator::maxLatitude, -180}, {0, 0}},
        {"south east corner", {-kits::WebMercator::maxLatitude, 180}, {256, 256}},
        {"beyond the north edge is held", {89.9, 0}, {128, 0}},
        {"Moscow", {55.7522, 37.6156}, {154.7489, 80.0308}},
        {"Novosibirsk", {55.0302, 82.9204}, {186.9656, 80.9348}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto world = kits::WebMercator::project(c.point);
        // The table is rounded to four decimals, hence the looser tolerance here than for the
        // round trip below.
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        const auto back = kits::WebMercator::unproject(world);
        EXPECT_NEAR(back.longitude, c.point.longitude, 1e-9);
        // Projecting holds the latitude within the square, so 89.9 comes back as the maximum
        // latitude and not as itself.
        EXPECT_NEAR(back.latitude, std::clamp(c.point.latitude, -kits::WebMercator::maxLatitude, kits::WebMercator::maxLatitude), 1e-9);
    }
}

class MapView : public testing::Test {
protected:
    // The order matters for what the tests see: the window is on screen before the checks are
    // attached to the driver, and the camera stands at its starting place before a test body runs.
    void SetUp() override {
        render::Backend::start();
        window->setBackgroundColor(uikit::UIColor::white());
        window->addSubview(mapView);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        map().move({.target = centre, .zoom = 15});
        // Only the size matters to most tests, which count on half of it, 10 by 15, as the
        // distance from the point to the picture's corner.
        placemarkIcon = uikit::UIImage(uikit::CGSize{20, 30});
    }

    kits::YMKMap& map() { return *mapView->mapWindow()->map(); }

    // Where the projection puts `point` in the view, worked out by hand from the camera.
    CGPoint expectedScreen(const YMKPoint& point) const {
        // Holds only while the camera stays as SetUp left it: zoom 15, no turn, target at the
        // centre. One unit of the projected world is then 32768 view points. It does not wrap
        // around the date line, so points must lie near the centre.
        const double scale = std::exp2(15);
        const auto p = kits::WebMercator::project(point);
        const auto c = kits::WebMercator::project(centre);
        return {160 + (p.x - c.x) * scale, 240 + (p.y - c.y) * scale};
    }

    uikit::TestDriver driver;
    const YMKPoint centre{55.7522, 37.6156};
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 320, 480});
    std::shared_ptr<kits::YMKMapView> mapView = kits::YMKMapView::create(uikit::CGRect{0, 0, 320, 480});
    uikit::UIImage placemarkIcon{uikit::CGSize{}};
};

TEST_F(MapView, PlacemarksStandWhereTheirCoordinatesSay) {
    struct Case {
        const char* name;
        YMKPoint point;
    };
    const Case cases[] = {
        {"camera target", centre},
        {"a little north east", {55.7540, 37.6200}},
        {"a little south west", {55.7500, 37.6100}},
    };
    mapView->layoutIfNeeded();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placemark = map().mapObjects().addPlacemark(c.point, placemarkIcon);
        const auto frame = mapView->frameOf(*placemark);
        const auto expected = expectedScreen(c.point);
        // The picture is centred on its point, so half of 20 by 30 leads from the frame's corner
        // back to that point.
        EXPECT_NEAR(frame.origin.x + 10, expected.x, 1e-6);
        EXPECT_NEAR(frame.origin.y + 15, expected.y, 1e-6);
        EXPECT_EQ(frame.size, placemarkIcon.size());
        // The same screen point, taken back through the inverse, must give the coordinates the
        // placemark was made with.
        const auto back = mapView->mapWindow()->screenToWorld(expected);
        EXPECT_NEAR(back.latitude, c.point.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.point.longitude, 1e-9);
    }
    // Placemarks pile up over the loop, and index 0 is still the one at the camera target. Its
    // offset from the target is exactly zero, so (160 - 10, 240 - 15) can be compared without a
    // tolerance.
    EXPECT_EQ(mapView->frameOf(*map().mapObjects().placemarks()[0]).origin, (CGPoint{150, 225}));
}

TEST_F(MapView, NorthStaysUpUntilTheCameraTurns) {
    const YMKPoint north{55.7600, 37.6156};
    auto camera = map().cameraPosition();
    // Screen y grows downwards, so a place to the north has a y below 240.
    EXPECT_LT(mapView->mapWindow()->worldToScreen(north).y, 240);
    camera.azimuth = 90;  // east at the top: north is on the left
    map().move(camera);
    const auto turned = mapView->mapWindow()->worldToScreen(north);
    EXPECT_LT(turned.x, 160);
    // The point shares the target's longitude, so a quarter turn leaves it level with the centre.
    // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
    EXPECT_NEAR(turned.y, 240, 1e-6);
}

// Notes which object was tapped by the number in its user data. The answer given at construction
// decides whether the tap ends here or goes on to the next placemark.
class TapRecorder : public kits::YMKMapObjectTapListener {
public:
    explicit TapRecorder(bool handles) : handles_(handles) {}
    bool onMapObjectTap(kits::YMKMapObject& object, const YMKPoint&) override {
        // The pointer form of any_cast gives null for missing or other data instead of throwing,
        // and such an object is recorded as -1.
        const auto* index = std::any_cast<int>(&object.userData());
        taps.push_back(index ? *index : -1);
        return handles_;
    }
    std::vector<int> taps;

private:
    bool handles_;
};

TEST_F(MapView, TapsFindThePlacemarkUnderTheFinger) {
    // The last two points are 0.0001 degrees of longitude apart, about 2.3 view points at zoom 15,
    // so their 20 wide pictures overlap almost wholly. The first stands about 100 points to their
    // left, clear of both.
    const YMKPoint points[] = {centre, {55.7540, 37.6200}, {55.7540, 37.6201}};
    auto listener = std::make_shared<TapRecorder>(true);
    for (int i = 0; i < 3; ++i) {
        auto placemark = map().mapObjects().addPlacemark(points[i], placemarkIcon);
        placemark->setUserData(i);
        placemark->addTapListener(listener);
    }
    mapView->layoutIfNeeded();
    struct Case {
        const char* name;
        CGPoint at;
        std::vector<int> taps;
    };
    const auto second = expectedScreen(points[1]);
    // The picture reaches 10 to the side of its centre and the slop adds 4, so a tap 13 away still
    // counts. In the last case the third placemark wins because it was added after the second.
    const Case cases[] = {
        {"on the first", {160, 240}, {0}},
        {"on the icon's edge, within the slop", {160 + 10 + 3, 240}, {0}},
        {"beside every placemark", {20, 20}, {}},
        {"where two overlap: the one on top", second, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves all the cases, so taps of the case before must go first.
        listener->taps.clear();
        driver.tap(mapView, c.at);
        EXPECT_EQ(listener->taps, c.taps);
    }
}

TEST_F(MapView, ATapNotTakenGoesToThePlacemarkBelow) {
    auto declining = std::make_shared<TapRecorder>(false);
    auto taking = std::make_shared<TapRecorder>(true);
    // Both placemarks have the same point and picture, so only the order of adding puts the second
    // on top. Separate recorders show that the upper one was asked and that the lower one got the
    // tap after it declined.
    auto below = map().mapObjects().addPlacemark(centre, placemarkIcon);
    below->setUserData(0);
    below->addTapListener(taking);
    auto above = map().mapObjects().addPlacemark(centre, placemarkIcon);
    above->setUserData(1);
    above->addTapListener(declining);
    mapView->layoutIfNeeded();
    driver.tap(mapView, {160, 240});
    EXPECT_EQ(declining->taps, std::vector<int>{1});
    EXPECT_EQ(taking->taps, std::vector<int>{0});
}

TEST_F(MapView, FitsABoundingBoxInTheViewport) {
    // The width is the limit here: 0.1 degrees of latitude at this place is as long on the map as
    // about 0.178 degrees of longitude. At 320 points for 0.2 degrees, the height comes to about
    // 284 of the 480 available.
    const kits::YMKBoundingBox box{{55.70, 37.50}, {55.80, 37.70}};
    const auto fitted = map().cameraPosition(box);
    map().move(fitted);
    const auto southWest = mapView->mapWindow()->worldToScreen(box.southWest);
    const auto northEast = mapView->mapWindow()->worldToScreen(box.northEast);
    // One side of the box touches the viewport's edges; the other lies within.
    EXPECT_NEAR(northEast.x - southWest.x, 320, 1e-3);
    EXPECT_LE(southWest.y - northEast.y, 480);
    // The middle is checked on the screen, so the target has to be the centre of the projected
    // box. The mean of the two latitudes would be slightly off, as Mercator stretches towards the
    // pole.
    EXPECT_NEAR((southWest.x + northEast.x) / 2, 160, 1e-6);
    EXPECT_NEAR((southWest.y + northEast.y) / 2, 240, 1e-6);

    // A box without size fits at any zoom, so the result must be held at the maximum.
    const auto single = map().cameraPosition({centre, centre});
    EXPECT_EQ(single.zoom, kits::YMKMap::maxZoom);
    EXPECT_NEAR(single.target.latitude, centre.latitude, 1e-9);
    EXPECT_NEAR(single.target.longitude, centre.longitude, 1e-9);
}

TEST_F(MapView, AnimatedMovesTravelOnTheRunLoopClock) {
    const YMKCameraPosition destination{.target = {55.7600, 37.6300}, .zoom = 12};
    std::vector<bool> callbacks;
    map().move(destination, {.type = kits::YMKAnimation::Type::smooth, .duration = 0.5},
               [&](bool finished) { callbacks.push_back(finished); });
    // Starting an animated move leaves the camera where it was until the clock advances.
    EXPECT_EQ(map().cameraPosition().zoom, 15);
    driver.advance(std::chrono::milliseconds(250));
    EXPECT_GT(map().cameraPosition().zoom, 12);
    EXPECT_LT(map().cameraPosition().zoom, 15);
    EXPECT_TRUE(callbacks.empty());
    // The last frame comes at the first frame time after the duration.
    driver.advance(std::chrono::milliseconds(270));
    // Exact equality: the end of the move must land on the destination itself, with no rounding
    // left over from the steps between.
    EXPECT_EQ(map().cameraPosition(), destination);
    EXPECT_EQ(callbacks, std::vector<bool>{true});

    // A move that takes over ends the running one.
    map().move({.target = centre, .zoom = 15}, {.duration = 0.5}, [&](bool finished) { callbacks.push_back(finished); });
    // A move without duration is done within the call, so no clock step is needed. The interrupted
    // move reports false before the new one reports true, after the true left from the first move.
    map().move({.target = centre, .zoom = 14}, {.duration = 0}, [&](bool finished) { callbacks.push_back(finished); });
    EXPECT_EQ(callbacks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(map().cameraPosition().zoom, 14);
}

TEST_F(MapView, PinchZoomsOnlyWhileZoomGesturesAreOn) {
    map().setZoomGesturesEnabled(false);
    driver.pinch(mapView, 2);
    EXPECT_EQ(map().cameraPosition().zoom, 15);
    map().setZoomGesturesEnabled(true);
    // Spreading the fingers to twice their distance doubles the scale, which is one zoom level,
    // from 15 to 16.
    driver.pinch(mapView, 2);
    EXPECT_NEAR(map().cameraPosition().zoom, 16, 1e-3);
}

// A round red pin with a white rim, drawn here so that the picture is the test's own.
uikit::UIImage pinImage() {
    QImage pin(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the corners around the circle would otherwise hold
    // chance values.
    pin.fill(Qt::transparent);
    QPainter painter(&pin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE3, 0x06, 0x13));
    painter.setPen(QPen(Qt::white, 3));
    // The pen is 3 wide and lies half outside the ellipse, so the rim runs from 0.5 to 23.5 and
    // stays inside the 24 pixels.
    painter.drawEllipse(QRectF(2, 2, 20, 20));
    // Painting must be finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pin.save(&buffer, "PNG");
    // The image takes the encoded PNG as a shared string, so the picture passes through a memory
    // buffer and needs no file.
    return uikit::UIImage(uikit::CGSize{24, 24}, 1, std::make_shared<const std::string>(bytes.toStdString()));
}

TEST_F(MapView, LooksLikeAPlainMapWithPlacemarks) {
    render::Backend::start();
    const YMKPoint offices[] = {{55.7558, 37.6173}, {55.7400, 37.6500}, {55.7700, 37.5800}};
    for (const auto& office : offices) map().mapObjects().addPlacemark(office, pinImage());
    // As the contacts screen shows offices: the fitting camera, zoomed out a little.
    auto camera = map().cameraPosition({{55.7400, 37.5800}, {55.7700, 37.6500}});
    // The factor applies to the zoom level, not to the scale: about 12.65 becomes 12.02, which
    // shrinks the map by roughly 1.5. Without it the outermost placemarks would stand on the
    // view's edges with half their pictures cut off.
    camera.zoom *= 0.95f;
    map().move(camera);
    mapView->layoutIfNeeded();
    EXPECT_SCREENSHOT(*mapView, "map_with_placemarks");
}

// Dresses the pin from within the added callback, as an app does, so the pin changes while the
// layer's update() is still running. The names of the events are kept in the order they came.
class LocationRecorder : public kits::YMKUserLocationObjectListener {
public:
    void onObjectAdded(kits::YMKUserLocationView& view) override {
        events.push_back("added");
        view.pin->useCompositeIcon().setIcon("icon", uikit::UIImage(uikit::CGSize{16, 16}),
                                             {.anchor = CGPoint{0.5, 0.5}, .flat = true, .visible = true, .scale = 1});
        view.arrow->setVisible(false);
        view.accuracyCircle->setFillColor(uikit::UIColor::clear());
    }
    void onObjectRemoved(kits::YMKUserLocationView&) override { events.push_back("removed"); }
    void onObjectUpdated(kits::YMKUserLocationView&, kits::YMKUserLocationEvent) override { events.push_back("updated"); }
    std::vector<std::string> events;
};

TEST_F(MapView, ShowsTheUserLocationOnlyWhileVisibleWithAPosition) {
    auto layer = kits::YMKMapKit::createUserLocationLayer(*mapView->mapWindow());
    // Asking again for the same window gives the layer it already has.
    EXPECT_EQ(kits::YMKMapKit::createUserLocationLayer(*mapView->mapWindow()), layer);
    // The layer holds its listener weakly, so this local pointer is what keeps the recorder alive
    // through the test.
    auto listener = std::make_shared<LocationRecorder>();
    layer->setObjectListener(listener);
    // Visible but without a position: no view is made and the listener hears nothing, which the
    // list of events at the end confirms.
    kits::YMKUserLocationLayer::setDevicePosition(std::nullopt);
    layer->setVisible(true);
    EXPECT_FALSE(layer->view());

    kits::YMKUserLocationLayer::setDevicePosition(centre);
    layer->update();
    ASSERT_TRUE(layer->view());
    EXPECT_EQ(layer->position(), centre);
    EXPECT_TRUE(layer->view()->pin->compositeIcon()->icons().contains("icon"));
    EXPECT_FALSE(layer->view()->arrow->isVisible());
    kits::YMKUserLocationLayer::setDevicePosition(YMKPoint{55.76, 37.62});
    layer->update();
    // The second call finds the position unchanged, so the two calls leave a single "updated" in
    // the list.
    layer->update();
    layer->setVisible(false);
    EXPECT_FALSE(layer->view());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"added", "updated", "removed"}));
    // The position is shared by all layers in the process and would otherwise carry over into
    // later tests.
    kits::YMKUserLocationLayer::setDevicePosition(std::nullopt);
}

// Every change of what the map shows is drawn: the screen checks after each step compare the window painted by its
// damage alone with a fresh paint of it, and each change is one a person sees.
TEST_F(MapView, EachChangeOfAPlacemarkOrOfTheUserLocationIsDrawn) {
    // A plain square of one colour, encoded as PNG; swapping colours gives a difference that shows
    // in the pixels.
    const auto square = [](QColor colour) {
        QImage pixels(16, 16, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        return uikit::UIImage(uikit::CGSize{16, 16}, 1, std::make_shared<const std::string>(bytes.toStdString()));
    };
    const auto placemark = map().mapObjects().addPlacemark(centre, pinImage());
    const auto layer = kits::YMKMapKit::createUserLocationLayer(*mapView->mapWindow());
    // The layer is not visible yet, so this position shows nothing until the case that turns it
    // on.
    kits::YMKUserLocationLayer::setDevicePosition(YMKPoint{55.7540, 37.6200});
    // Lets the drawing caused by the setup finish, so that the first case is judged by its own
    // change alone.
    driver.runUntilIdle();

    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // The order is part of the test, as each case starts from the state the one before left:
    // hiding comes before showing again, and the pin exists only between the position's appearing
    // and its going.
    const std::vector<Case> cases = {
        {"a placemark moves", [&] { placemark->setGeometry({55.7510, 37.6100}); }},
        {"a placemark changes its picture", [&] { placemark->setIcon(square(Qt::blue)); }},
        {"a placemark hides", [&] { placemark->setVisible(false); }},
        {"a placemark shows again", [&] { placemark->setVisible(true); }},
        {"the user's position appears", [&] { layer->setVisible(true); }},
        {"the user's position moves",
         [&] {
             kits::YMKUserLocationLayer::setDevicePosition(YMKPoint{55.7530, 37.6180});
             layer->update();
         }},
        {"the user's pin takes a picture of the app's",
         [&] {
             // The first icon replaces the pin's own picture; the next case then sets another
             // under the same name, which overwrites it.
             layer->view()->pin->useCompositeIcon().setIcon("icon", square(Qt::green), {.anchor = CGPoint{0.5, 0.5}});
         }},
        {"the picture of the user's pin changes",
         [&] { layer->view()->pin->useCompositeIcon().setIcon("icon", square(Qt::magenta), {.anchor = CGPoint{0.5, 0.5}}); }},
        {"the user's pin hides", [&] { layer->view()->pin->setVisible(false); }},
        {"the user's pin shows again", [&] { layer->view()->pin->setVisible(true); }},
        {"the user's position goes", [&] { layer->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = render::testing::pixelsOf(*mapView);
        c.change();
        driver.runUntilIdle();
        // The screen checks would also pass for a change that altered nothing, so this makes sure
        // that the pixels really differ from those taken just before.
        EXPECT_NE(render::testing::pixelsOf(*mapView), before) << "a change a person sees";
    }
    kits::YMKUserLocationLayer::setDevicePosition(std::nullopt);
}

// The setters are static, so both values belong to the process and not to a view, and no map is
// needed to read them back.
TEST(MapKit, KeepsItsKeyAndLocale) {
    kits::YMKMapKit::setApiKey("0b4c8e6a-1f2d-4c3b-9a8e-7d6f5e4c3b2a");
    kits::YMKMapKit::setLocale("ru_RU");
    EXPECT_EQ(kits::YMKMapKit::apiKey(), "0b4c8e6a-1f2d-4c3b-9a8e-7d6f5e4c3b2a");
    EXPECT_EQ(kits::YMKMapKit::locale(), "ru_RU");
}

}  // namespace
