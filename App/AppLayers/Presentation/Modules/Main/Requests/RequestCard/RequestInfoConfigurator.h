#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the request card for one request from the shared container.
class RequestInfoConfigurator {
public:
    RequestInfoConfigurator() = delete;

    static ConfiguredModule<RequestInfoViewController, RequestInfoModuleProtocol> configure(
        const corvel::RequestModel& request);
    // A missing registration stops the program with "not implemented".
    static RequestInfoViewModel::Dependencies resolveDependencies();
};
