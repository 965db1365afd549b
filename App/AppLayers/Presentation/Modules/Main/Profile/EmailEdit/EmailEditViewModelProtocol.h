#pragma once

#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the e-mail change's controller sees of its view model.
class EmailEditViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> cancel;
        // Every change of the e-mail field.
        rx::PublishRelay<std::string> email;
        rx::PublishRelay<rx::Unit> next;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> btnNextEnabled{false};
    };

    virtual ~EmailEditViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
