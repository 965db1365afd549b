#pragma once

#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the launch screen's controller sees of its view model: the commands it sends and the bindings it shows.
class LaunchViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> didLoad;
        rx::PublishRelay<rx::Unit> retry;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
    };

    virtual ~LaunchViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
