#pragma once

#include <memory>
#include <vector>

#include "platform/kits/map/YMKMapWindow.h"
#include "platform/uikit/input/ScrollWheelResponder.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/UIView.h"

namespace kits {

// A map without tiles: a plain light canvas with a grid of meridians and parallels under the placemarks, whose
// pictures stand, centred, where the projection of their points puts them; it is drawn again whenever its camera,
// its objects (placemarks coming, going, moving, changing their picture or showing) or the user's location change.
// A tap on a placemark goes to its tap listeners, topmost placemark first; a drag moves the map, and a pinch or the
// mouse wheel zooms it (the wheel around the pointer), while those gestures are on. Main thread only.
class YMKMapView : public uikit::UIView, public uikit::ScrollWheelResponder {
public:
    static std::shared_ptr<YMKMapView> create(uikit::CGRect frame = {});

    const std::shared_ptr<YMKMapWindow>& mapWindow() const { return mapWindow_; }

    // Where a placemark's picture stands in the view.
    uikit::CGRect frameOf(const YMKPlacemarkMapObject& placemark) const;

    void layoutSubviews() override;
    void draw(uikit::CGContext& context, uikit::CGRect rect) const override;
    // One zoom level a notch, the place under the pointer staying there.
    bool scrollWheel(uikit::CGPoint location, uikit::CGFloat notches) override;

    // A placemark takes taps this far around its picture, for fingers.
    static constexpr uikit::CGFloat tapSlop = 4;

protected:
    explicit YMKMapView(uikit::CGRect frame = {});

private:
    void attachGestures();
    void tapped(uikit::CGPoint point);
    void drawUserLocation(uikit::CGContext& context) const;

    std::shared_ptr<YMKMapWindow> mapWindow_;
    // Drags and pinches go together, as on a map; recognisers hold their delegate weakly.
    std::shared_ptr<uikit::GestureRecognizerDelegatePolicy> gesturePolicy_;
};

}  // namespace kits
