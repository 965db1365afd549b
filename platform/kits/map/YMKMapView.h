#pragma once

#include <memory>
#include <vector>

#include "platform/kits/map/YMKMapWindow.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/UIView.h"

namespace kits {

// A map without tiles: a plain light canvas with a grid of meridians and parallels under the placemarks, whose
// pictures stand, centred, where the projection of their points puts them. A tap on a placemark goes to its tap listeners, topmost placemark first; a drag moves the
// map and a pinch zooms it while those gestures are on. Main thread only.
class YMKMapView : public uikit::UIView {
public:
    static std::shared_ptr<YMKMapView> create(uikit::CGRect frame = {}) {
        return std::shared_ptr<YMKMapView>(new YMKMapView(frame));
    }

    const std::shared_ptr<YMKMapWindow>& mapWindow() const { return mapWindow_; }

    // Where a placemark's picture stands in the view.
    uikit::CGRect frameOf(const YMKPlacemarkMapObject& placemark) const;

    void layoutSubviews() override;
    void draw(uikit::CGContext& context, uikit::CGRect rect) const override;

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
