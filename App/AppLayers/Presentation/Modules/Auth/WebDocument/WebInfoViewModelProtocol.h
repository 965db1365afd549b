#pragma once

#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the document screen's controller sees of its view model. The controller itself reports a page's
// loading and its failure through `networkActivity` and `error`.
class WebInfoViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> back;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::string>> url{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> text{std::nullopt};
        rx::BehaviorRelay<std::string> title{""};
    };

    virtual ~WebInfoViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
