#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardCell.h"
#include "Corvel/Common/MapPoint.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the pickup-office screen's controller sees of its view model.
class DeliveryAddressListViewModelProtocol {
public:
    using MapPoint = corvel::MapPoint;
    // One office on the map; an office without coordinates has no point and no placemark.
    struct MapObject {
        std::string id;
        std::optional<MapPoint> mapPoint;
    };
    struct Commands {
        // The position of the chosen office, from a row or a placemark.
        rx::PublishRelay<int> selectAddress;
    };
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<const SelectionAddressCardCell>>>> addressItems{
            std::nullopt};
        // One per office, in the order of the rows.
        rx::BehaviorRelay<std::optional<std::vector<MapObject>>> points{std::nullopt};
        rx::PublishRelay<std::optional<AddressCardView::Model>> mapAddressInfo;
        rx::BehaviorRelay<std::optional<MapPoint>> moveToPoint{std::nullopt};
    };

    virtual ~DeliveryAddressListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
