#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/map/MapTypes.h"
#include "platform/uikit/views/UIImage.h"

namespace kits {

class YMKMapObject;

// Learns of taps on map objects; answering true ends the tap there.
class YMKMapObjectTapListener {
public:
    virtual ~YMKMapObjectTapListener() = default;
    virtual bool onMapObjectTap(YMKMapObject& mapObject, const YMKPoint& point) = 0;
};

// Something drawn on the map: it carries the app's user data and its tap listeners (held weakly, as the kit
// does).
class YMKMapObject {
public:
    virtual ~YMKMapObject() = default;

    const std::any& userData() const { return userData_; }
    void setUserData(std::any data) { userData_ = std::move(data); }
    void addTapListener(const std::shared_ptr<YMKMapObjectTapListener>& listener);
    void removeTapListener(const std::shared_ptr<YMKMapObjectTapListener>& listener);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    // Offers a tap to the listeners in the order they were added, until one takes it.
    bool handleTap(const YMKPoint& point);

    // Called after each change of how the object shows, for what holds and draws it (its collection, its layer).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void changed() const {
        if (changed_) changed_();
    }

private:
    std::any userData_;
    std::vector<std::weak_ptr<YMKMapObjectTapListener>> tapListeners_;
    bool visible_ = true;
    std::function<void()> changed_;
};

// A picture standing at a point, centred on it.
class YMKPlacemarkMapObject : public YMKMapObject {
public:
    YMKPlacemarkMapObject(YMKPoint geometry, uikit::UIImage icon) : geometry_(geometry), icon_(std::move(icon)) {}

    const YMKPoint& geometry() const { return geometry_; }
    void setGeometry(YMKPoint point);
    const uikit::UIImage& icon() const { return icon_; }
    void setIcon(uikit::UIImage icon);

private:
    YMKPoint geometry_;
    uikit::UIImage icon_;
};

}  // namespace kits
