#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the menu's flow sees of the side menu: the entry chosen, and the menu closed.
class SideMenuModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> finish;
        rx::PublishRelay<rx::Unit> contacts;
        rx::PublishRelay<WebInfoModuleProtocol::WebViewInfo> rules;
        rx::PublishRelay<WebInfoModuleProtocol::WebViewInfo> privacyPolicy;
        rx::PublishRelay<rx::Unit> feedback;
    };

    virtual ~SideMenuModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
