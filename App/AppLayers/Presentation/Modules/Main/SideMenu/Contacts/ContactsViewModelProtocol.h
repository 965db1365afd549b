#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "platform/kits/map/MapTypes.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the contacts screen sees of its view model.
class ContactsViewModelProtocol {
public:
    // An office on the map.
    struct OfficeMapVO {
        std::string id;
        kits::YMKPoint point;

        bool operator==(const OfficeMapVO&) const = default;
    };

    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::PublishRelay<rx::Error> error;
        // The rows of the chosen city.
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<ContactCellModel>>>> contacts{std::nullopt};
        // The card of the office last tapped on the map.
        rx::BehaviorRelay<std::optional<ContactView::Model>> currentCityInfo{std::nullopt};
        // The city the view model chose itself: the first, whenever a list arrives.
        rx::BehaviorRelay<std::optional<int>> currentCity{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<std::string>>> cities{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<OfficeMapVO>>> points{std::nullopt};
        // The phone of the office last tapped on the map.
        rx::BehaviorRelay<std::optional<std::string>> currentPhone{std::nullopt};
    };
    struct Commands {
        rx::PublishRelay<std::string> callNumber;
        // The index of the city the customer picked.
        rx::PublishRelay<int> selectedCity;
        // The id of the office whose placemark was tapped.
        rx::PublishRelay<std::string> selectPoint;
    };

    virtual ~ContactsViewModelProtocol() = default;
    virtual const Bindings& bindings() const = 0;
    virtual const Commands& commands() const = 0;
};
