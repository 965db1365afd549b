#pragma once

#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the payment page's controller sees of its view model.
class PaymentViewModelProtocol {
public:
    struct Commands {
        // The result alert has been closed.
        rx::PublishRelay<rx::Unit> finish;
        // The address of each navigation the page asks for.
        rx::PublishRelay<std::string> loadedUrl;
        // The page could not be had.
        rx::PublishRelay<rx::Unit> loadFailed;
    };
    struct Bindings {
        // Value relays: what is set before the controller binds reaches it when it does.
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<std::optional<rx::Error>> error{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> paymentUrl{std::nullopt};
        // True for success, false for failure; at most once.
        rx::PublishRelay<bool> success;
        // Set as the outcome is recognised: no navigation goes on after it.
        rx::BehaviorRelay<bool> outcomeReached{false};
    };

    virtual ~PaymentViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
