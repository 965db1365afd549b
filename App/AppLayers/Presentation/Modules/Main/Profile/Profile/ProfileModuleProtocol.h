#pragma once

#include <string>

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the profile tab's coordinator sees of the profile: nothing to feed, and where the customer wants to go.
class ProfileModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> selectContract;
        rx::PublishRelay<rx::Unit> selectRegion;
        rx::PublishRelay<rx::Unit> changeEmail;
        // The account's login, which is the customer's phone number.
        rx::PublishRelay<std::string> changePassword;
    };

    virtual ~ProfileModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
