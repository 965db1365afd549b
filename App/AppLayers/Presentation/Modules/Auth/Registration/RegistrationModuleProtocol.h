#pragma once

#include <utility>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the sign-in flow sees of the registration form. The chosen region reaches the form through the account
// service, so nothing is fed in.
class RegistrationModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        // A document to open.
        rx::PublishRelay<WebInfoModuleProtocol::WebViewInfo> showWebViewInfo;
        // The region field was tapped.
        rx::PublishRelay<rx::Unit> selectRegion;
        // The server accepted the registration: the request sent and its answer.
        rx::PublishRelay<std::pair<corvel::StartRegistrationParams, corvel::SessionInfo>> finish;
    };

    virtual ~RegistrationModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
