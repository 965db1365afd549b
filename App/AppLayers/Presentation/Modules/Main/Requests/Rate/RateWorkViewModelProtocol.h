#pragma once

#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the rating screen's controller sees of its view model.
class RateWorkViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> send;
        rx::PublishRelay<std::string> changeComment;
        // Whole stars.
        rx::PublishRelay<int> changeRate;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> isEnabledSend{false};
        // The message of the confirmation alert.
        rx::PublishRelay<std::string> showAlert;
    };

    virtual ~RateWorkViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
