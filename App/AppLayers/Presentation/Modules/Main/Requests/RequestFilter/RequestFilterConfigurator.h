#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the request filter from the shared container. The caller feeds the list's filter right after.
class RequestFilterConfigurator {
public:
    RequestFilterConfigurator() = delete;

    static ConfiguredModule<RequestFilterViewController, RequestFilterModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static RequestFilterViewModel::Dependencies resolveDependencies();
};
