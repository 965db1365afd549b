#pragma once

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow sees of the region choice: nothing to feed, and `done` once the region is saved.
class ProfileRegionModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> done;
    };

    virtual ~ProfileRegionModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
