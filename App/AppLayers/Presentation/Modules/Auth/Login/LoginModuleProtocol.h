#pragma once

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the sign-in flow sees of the login screen.
class LoginModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> createAccount;
        rx::PublishRelay<rx::Unit> recoveryPassword;
        // Signed in, tokens stored, start-up data loaded again (or given up on by the customer).
        rx::PublishRelay<rx::Unit> finish;
    };

    virtual ~LoginModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
