#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/HistoryOrder/HistoryOrderItem.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// What the order history's controller sees of its view model.
class OrderHistoryViewModelProtocol {
public:
    struct Commands {};
    struct Bindings {
        // Nothing is loaded here; every screen has these two.
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // One block per order.
        rx::BehaviorRelay<std::optional<std::vector<HistoryOrderItem::Item>>> history{std::nullopt};
    };

    virtual ~OrderHistoryViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
