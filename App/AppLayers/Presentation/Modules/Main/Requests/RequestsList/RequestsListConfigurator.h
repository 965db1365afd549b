#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the request list from the shared container, with no explicit filter and a fresh loader.
class RequestsListConfigurator {
public:
    RequestsListConfigurator() = delete;

    static ConfiguredModule<RequestsListViewController, RequestsListModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static RequestsListViewModel::Dependencies resolveDependencies();
};
