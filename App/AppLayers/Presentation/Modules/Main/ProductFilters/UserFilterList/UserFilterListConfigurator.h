#pragma once

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the saved set list. The opener feeds `categoryId`, then the name of the set in use into
// `selectedFilterId`, follows `selectedFilter` and `changeFilter`, and forwards the editor's `updateFilter` into
// `update`.
class UserFilterListConfigurator {
public:
    UserFilterListConfigurator() = delete;

    static ConfiguredModule<UserFilterListViewController, UserFilterListModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static UserFilterListViewModel::Dependencies resolveDependencies();
};
