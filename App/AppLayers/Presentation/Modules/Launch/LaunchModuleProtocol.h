#pragma once

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the launch coordinator sees of the launch screen: nothing to feed, and `finish` once the start-up data
// has loaded.
class LaunchModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~LaunchModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
