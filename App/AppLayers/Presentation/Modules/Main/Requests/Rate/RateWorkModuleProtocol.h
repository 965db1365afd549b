#pragma once

#include <string>

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the requests flow sees of the rating screen.
class RateWorkModuleProtocol {
public:
    struct ModuleInput {
        rx::PublishRelay<std::string> requestId;
    };
    struct ModuleOutput {
        // After each rating the server has taken.
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~RateWorkModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
