#pragma once

#include <utility>

#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/Auth/SessionInfo.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the profile tab's coordinator sees of the e-mail change.
class EmailEditModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        // The change started on the server: the request sent and the server's answer, for the code check.
        rx::PublishRelay<std::pair<corvel::StartChangingAccountEmailParams, corvel::SessionInfo>> done;
        rx::PublishRelay<rx::Unit> cancel;
    };

    virtual ~EmailEditModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
