#pragma once

#include <string>

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the restore flow sees of the new password step.
class NewPasswordModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        // The lowercase hexadecimal SHA-256 of the new password, on each tap of next; never the password itself.
        rx::PublishRelay<std::string> password;
        // Once, when the step's view model is released: the flow may let itself go.
        rx::PublishRelay<rx::Unit> didDeinit;
        rx::PublishRelay<rx::Unit> cancel;
    };

    virtual ~NewPasswordModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
