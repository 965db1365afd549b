#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the pre-order screen's controller sees of its view model.
class PreorderDeliveryTypeViewModelProtocol {
public:
    // The success message.
    struct OrderInfo {
        std::string title;
        std::string description;
    };
    struct Commands {
        // The delivery-type tab: 0 pickup, 1 delivery to an address.
        rx::PublishRelay<int> selectedSegment;
        rx::PublishRelay<rx::Unit> addressOnMap;
        rx::PublishRelay<rx::Unit> requestOrder;
        rx::PublishRelay<rx::Unit> openCatalog;
        rx::PublishRelay<rx::Unit> openOrderList;
        rx::PublishRelay<std::string> changeAddress;
        rx::PublishRelay<std::string> changeComment;
    };
    struct Bindings {
        // True while a creation runs, and again once a 409 answer ends the pre-order.
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<int> selectSegment{0};
        // The card of the pickup office chosen last.
        rx::BehaviorRelay<std::optional<AddressCardView::Model>> addressMap{std::nullopt};
        rx::PublishRelay<OrderInfo> orderInfo;
        rx::BehaviorRelay<std::optional<std::string>> address{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> comment{std::nullopt};
        rx::BehaviorRelay<bool> isEnabledRequestOrder{false};
    };

    virtual ~PreorderDeliveryTypeViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
