#pragma once

#include <variant>

#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the coordinators see of the one-time code check, and the flows it confirms.
class OTPCodeCheckModuleProtocol {
public:
    // Which screen started the password flow; it only chooses the success message.
    enum class PasswordConfirmContext { auth, profile };

    // Each flow with the record it was started with, sent again unchanged for a new code.
    struct Registration {
        corvel::StartRegistrationParams params;
    };
    struct PasswordConfirm {
        corvel::Credentials params;
        PasswordConfirmContext context;
    };
    struct EmailChange {
        corvel::StartChangingAccountEmailParams params;
    };
    using ModuleType = std::variant<Registration, PasswordConfirm, EmailChange>;

    struct ModuleInput {
        // The started flow's session; the coordinator sends it once the model exists.
        rx::PublishRelay<corvel::SessionInfo> session;
    };
    struct ModuleOutput {
        // The customer closed the success alert.
        rx::PublishRelay<rx::Unit> done;
        rx::PublishRelay<rx::Unit> cancel;
    };

    virtual ~OTPCodeCheckModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
