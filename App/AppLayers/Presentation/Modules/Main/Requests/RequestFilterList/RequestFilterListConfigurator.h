#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the applicant list from the shared container. The caller's preselection starts the load.
class RequestFilterListConfigurator {
public:
    RequestFilterListConfigurator() = delete;

    static ConfiguredModule<RequestFilterListViewController, RequestFilterListModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static RequestFilterListViewModel::Dependencies resolveDependencies();
};
