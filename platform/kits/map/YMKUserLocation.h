#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/map/YMKMapObject.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/views/UIColor.h"

namespace kits {

class YMKMapWindow;

// How an icon stands at its point: `anchor` is the point of the picture (0…1 on both axes) placed there.
struct YMKIconStyle {
    enum class RotationType { noRotation = 0, rotate = 1 };

    std::optional<uikit::CGPoint> anchor{};
    std::optional<RotationType> rotationType{};
    std::optional<float> zIndex{};
    std::optional<bool> flat{};
    std::optional<bool> visible{};
    std::optional<float> scale{};
    std::optional<uikit::CGRect> tappableArea{};
};

// Named pictures drawn together at one point.
class YMKCompositeIcon {
public:
    struct Layer {
        uikit::UIImage image;
        YMKIconStyle style;
    };

    void setIcon(const std::string& name, uikit::UIImage image, YMKIconStyle style);
    const std::map<std::string, Layer>& icons() const { return icons_; }
    // Called after each change, for the pin that shows it.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    std::map<std::string, Layer> icons_;
    std::function<void()> changed_;
};

// The placemark of the user's position: its own picture until an icon of a composite icon replaces it. A change of
// the composite icon is a change of the pin.
class YMKUserLocationPin : public YMKMapObject {
public:
    YMKCompositeIcon& useCompositeIcon();
    const std::optional<YMKCompositeIcon>& compositeIcon() const { return composite_; }

private:
    std::optional<YMKCompositeIcon> composite_;
};

class YMKCircleMapObject : public YMKMapObject {
public:
    const uikit::UIColor& fillColor() const { return fillColor_; }
    void setFillColor(uikit::UIColor color) { fillColor_ = color; }

private:
    uikit::UIColor fillColor_{0.0, 0.4, 1.0, 0.2};
};

// What shows the user's position: the pin, the direction arrow and the accuracy circle.
struct YMKUserLocationView {
    std::shared_ptr<YMKUserLocationPin> pin = std::make_shared<YMKUserLocationPin>();
    std::shared_ptr<YMKPlacemarkMapObject> arrow = std::make_shared<YMKPlacemarkMapObject>(YMKPoint{}, uikit::UIImage(uikit::CGSize{}));
    std::shared_ptr<YMKCircleMapObject> accuracyCircle = std::make_shared<YMKCircleMapObject>();
};

enum class YMKUserLocationEvent { positionChanged };

class YMKUserLocationObjectListener {
public:
    virtual ~YMKUserLocationObjectListener() = default;
    virtual void onObjectAdded(YMKUserLocationView& view) = 0;
    virtual void onObjectRemoved(YMKUserLocationView& view) = 0;
    virtual void onObjectUpdated(YMKUserLocationView& view, YMKUserLocationEvent event) = 0;
};

// Shows the user's position on a map while visible. The desktop knows no position of its own: it is a
// setting (none until set), and the layer shows nothing without one.
class YMKUserLocationLayer {
public:
    static void setDevicePosition(std::optional<YMKPoint> position);
    static std::optional<YMKPoint> devicePosition();

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Held weakly, as the kit does.
    void setObjectListener(const std::shared_ptr<YMKUserLocationObjectListener>& listener) { listener_ = listener; }

    // The view while the position shows; none otherwise.
    const std::optional<YMKUserLocationView>& view() const { return view_; }
    std::optional<YMKPoint> position() const { return view_ ? devicePosition() : std::nullopt; }
    // Looks at the device position again, as the kit does when the device reports one.
    void update();

    // Called after each change of what the layer shows (the position appearing, moving or going, the pin's look),
    // for the view that draws it.
    void setChangeHandler(std::function<void()> handler) { *changed_ = std::move(handler); }

private:
    void notify() const {
        if (*changed_) (*changed_)();
    }

    bool visible_ = false;
    // Shared with the pin, which the app may hold longer than the layer.
    std::shared_ptr<std::function<void()>> changed_ = std::make_shared<std::function<void()>>();
    std::weak_ptr<YMKUserLocationObjectListener> listener_;
    std::optional<YMKUserLocationView> view_;
    std::optional<YMKPoint> shown_;
};

}  // namespace kits
