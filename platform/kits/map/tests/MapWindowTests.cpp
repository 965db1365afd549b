/*
 * Drives a map inside a real desktop window on a virtual display and checks both the camera's
 * numbers and the pixels that reach the screen. The fixture builds the window, map and red
 * placemark, then waits until the square is visible, so a test starts from a painted screen. Tests
 * send Qt mouse and wheel events to the desktop window, compare map coordinates under the pointer
 * before and after, and poll the screen for red. Points pass through two conversions: map view to
 * window, then window to desktop pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "platform/core/RunLoop.h"
#include "platform/kits/map/YMKMapView.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/QtRunLoop.h"
#include "platform/render/testing/VirtualDisplay.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// Registered during static initialization, so the display is set up by the test runner before the
// first test. GoogleTest owns the environment and deletes it; nothing here may.
const auto* const display = ::testing::AddGlobalTestEnvironment(new render::testing::VirtualDisplay("vedra-map-window-tests"));

using render::testing::processUntil;

// A plain red square, easy to find on the map's pale canvas.
UIImage redSquare() {
    // The pixels travel as encoded PNG bytes, which is lossless, so the pure red survives for the
    // exact comparison in shownRed. At scale 1 the 16 pixels cover 16 points.
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return UIImage(CGSize{16, 16}, 1, std::make_shared<const std::string>(bytes.toStdString()));
}

// A map shown in a desktop window at one pixel per point, with a red placemark off the middle of the map.
class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setBackgroundColor(UIColor::white());
        window->addSubview(mapView);
        map().move({.target = centre, .zoom = 15});
        placemark = map().mapObjects().addPlacemark({55.7530, 37.6170}, redSquare());
        desktop = std::make_unique<render::DesktopWindow>(window, render::DesktopWindowSettings{.scale = 1.0});
        desktop->show();
        // Exposure comes first because a window not yet on the screen has no pixels to grab. The
        // second wait then proves the placemark was painted, so a later loss of red means a real
        // change.
        ASSERT_TRUE(processUntil([this] { return desktop->isExposed(); }));
        ASSERT_TRUE(processUntil([this] { return shownRed(placemarkCentre()); }));
    }

    void TearDown() override {
        // The window goes first, then the tasks still queued on the main run loop are dropped, so
        // that none of them runs during the next test.
        desktop.reset();
        platform::RunLoop::main().discardPending();
    }

    kits::YMKMap& map() { return *mapView->mapWindow()->map(); }
    // Where the placemark stands, in the window.
    CGPoint placemarkCentre() const {
        const CGRect frame = mapView->frameOf(*placemark);
        return mapView->convert(CGPoint{frame.midX(), frame.midY()}, window.get());
    }
    QPoint at(CGPoint point) const { return desktop->toWindow(point).toPoint(); }
    // Grabs a single pixel from the screen, not from the view, so it sees what was really painted.
    // The match is exact: a blended edge pixel counts as not red, which is why callers aim at the
    // square's centre.
    bool shownRed(CGPoint point) const {
        const QPoint pixel = at(point);
        return desktop->screen()->grabWindow(desktop->winId(), pixel.x(), pixel.y(), 1, 1).toImage().pixelColor(0, 0) ==
               QColor(Qt::red);
    }
    void turnWheel(CGPoint point, int notches) {
        const QPointF over = desktop->toWindow(point);
        // Qt counts wheel turns in eighths of a degree, 120 to a usual notch, so two notches back
        // give -240. Positive values turn the wheel away from the user.
        QWheelEvent wheel(over, desktop->mapToGlobal(over), {}, {0, 120 * notches}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(desktop.get(), &wheel);
    }

    // Declared first so that it is constructed before the window and views and destroyed after
    // them.
    render::QtRunLoop loop;
    const kits::YMKPoint centre{55.7522, 37.6156};
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<kits::YMKMapView> mapView = kits::YMKMapView::create(CGRect{0, 100, 390, 500});
    std::shared_ptr<kits::YMKPlacemarkMapObject> placemark;
    std::unique_ptr<render::DesktopWindow> desktop;
};

TEST_F(MapWindowTest, ADragPansTheMapOnTheScreen) {
    const CGPoint before = placemarkCentre();
    const CGPoint from{195, 350};
    const CGPoint to{from.x - 70, from.y + 40};
    // The window point (195, 350) is (195, 250) in the map view, whose frame starts at y = 100.
    // screenToWorld expects the map view's coordinates.
    const kits::YMKPoint grabbed = mapView->mapWindow()->screenToWorld(window->convert(from, mapView.get()));
    QTest::mousePress(desktop.get(), Qt::LeftButton, {}, at(from));
    // Four even moves lead from (195, 350) to (125, 390), through (160, 370) halfway. The last one
    // lands exactly on the end point, so rounding to whole pixels on the way leaves the total at
    // -70 and +40.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(desktop.get(), at({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}));
    QTest::mouseRelease(desktop.get(), Qt::LeftButton, {}, at(to));

    // The place that was under the pointer is under it still.
    const kits::YMKPoint under = mapView->mapWindow()->screenToWorld(window->convert(to, mapView.get()));
    EXPECT_NEAR(under.latitude, grabbed.latitude, 1e-9);
    EXPECT_NEAR(under.longitude, grabbed.longitude, 1e-9);
    const CGPoint after = placemarkCentre();
    EXPECT_NEAR(after.x, before.x - 70, 1e-6);
    EXPECT_NEAR(after.y, before.y + 40, 1e-6);
    // Painting happens later than the camera change, hence the polling. The shift is far larger
    // than the 16-point square, so the old centre must lose its red.
    EXPECT_TRUE(processUntil([&] { return shownRed(after) && !shownRed(before); })) << "the screen shows the move";
}

TEST_F(MapWindowTest, TheWheelZoomsAroundThePointer) {
    struct Case {
        std::string name;
        float from;
        int notches;
        float zoom;
    };
    // One notch is one zoom level: 15 + 1 = 16 and 15 - 2 = 13. The last case asks for three
    // levels from 20 and must stop at maxZoom.
    const Case cases[] = {
        {"a notch away zooms in", 15, 1, 16},
        {"two notches back zoom out", 15, -2, 13},
        {"not past the closest zoom", 20, 3, kits::YMKMap::maxZoom},
    };
    const CGPoint pointer{300, 200};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the camera and the placemark again, because the previous case left both
        // changed.
        map().move({.target = centre, .zoom = c.from});
        // The placemark a little below and left of the pointer, where it stays in sight.
        placemark->setGeometry(mapView->mapWindow()->screenToWorld({260, 130}));
        const kits::YMKPoint pointed = mapView->mapWindow()->screenToWorld(window->convert(pointer, mapView.get()));
        ASSERT_TRUE(processUntil([&] { return shownRed(placemarkCentre()); }));
        const CGPoint before = placemarkCentre();

        turnWheel(pointer, c.notches);
        EXPECT_EQ(map().cameraPosition().zoom, c.zoom);
        const kits::YMKPoint under = mapView->mapWindow()->screenToWorld(window->convert(pointer, mapView.get()));
        EXPECT_NEAR(under.latitude, pointed.latitude, 1e-9);
        EXPECT_NEAR(under.longitude, pointed.longitude, 1e-9);
        const CGPoint after = placemarkCentre();
        // The placemark lies 40 points left of and 30 below the pointer, so zooming around the
        // pointer moves it. At the pointer itself it would stay put and the old pixel would stay
        // red.
        EXPECT_TRUE(processUntil([&] { return shownRed(after) && !shownRed(before); })) << "the screen shows the zoom";
    }
}

TEST_F(MapWindowTest, PlacemarksAddedAndRemovedShowOnTheScreen) {
    const auto added = map().mapObjects().addPlacemark(mapView->mapWindow()->screenToWorld({100, 400}), redSquare());
    // The map view's (100, 400) is (100, 500) in the window, as the map starts 100 points down.
    EXPECT_TRUE(processUntil([&] { return shownRed({100, 500}); }));
    map().mapObjects().remove(added);
    EXPECT_TRUE(processUntil([&] { return !shownRed({100, 500}); }));
}

TEST_F(MapWindowTest, WithoutZoomTheWheelScrollsTheListAroundTheMap) {
    const auto list = UIScrollView::create(CGRect{0, 100, 390, 700});
    // With 2000 points of content in a 700-point list there is room to scroll 1300, so the
    // expected offset of 40 is not cut short by the end of the content.
    list->setContentSize({390, 2000});
    window->addSubview(list);
    // The frame is now relative to the list, so the map keeps its place in the window and (300,
    // 200) still lies over it, even after the 40-point scroll.
    mapView->setFrame({0, 0, 390, 500});
    list->addSubview(mapView);
    map().setZoomGesturesEnabled(false);
    turnWheel({300, 200}, -1);
    EXPECT_EQ(map().cameraPosition().zoom, 15);
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 40}));
    map().setZoomGesturesEnabled(true);
    // The same turn now lowers the zoom from 15 to 14 and leaves the offset at 40: the map takes
    // the event and the list does not scroll as well.
    turnWheel({300, 200}, -1);
    EXPECT_EQ(map().cameraPosition().zoom, 14);
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 40}));
}

}  // namespace
