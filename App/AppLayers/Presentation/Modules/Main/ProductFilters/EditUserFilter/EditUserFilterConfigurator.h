#pragma once

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the editor of one saved set. The opener pushes the controller, forwards `updateFilter` into the saved
// set list's `update` and pops the editor on `finish`.
class EditUserFilterConfigurator {
public:
    EditUserFilterConfigurator() = delete;

    static ConfiguredModule<EditUserFilterViewController, EditUserFilterModuleProtocol> configure(
        const corvel::UserProductFilter& userFilter);
    // A missing registration stops the program with "not implemented".
    static EditUserFilterViewModel::Dependencies resolveDependencies();
};
