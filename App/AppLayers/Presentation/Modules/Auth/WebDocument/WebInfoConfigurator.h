#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the document screen for one document; any flow pushes the controller and pops it on `finish`.
class WebInfoConfigurator {
public:
    WebInfoConfigurator() = delete;

    static ConfiguredModule<WebInfoViewController, WebInfoModuleProtocol> configure(
        const WebInfoModuleProtocol::WebViewInfo& info);
    // Pages open from the app's server only, over https, trusting its certificate as the network service does.
    static kits::WKWebViewConfiguration documentPages();
};
