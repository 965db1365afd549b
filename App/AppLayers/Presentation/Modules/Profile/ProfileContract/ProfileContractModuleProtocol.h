#pragma once

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What a flow sees of the contract choice: nothing to feed, and `done` once the choice is stored.
class ProfileContractModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> done;
    };

    virtual ~ProfileContractModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
