#pragma once

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the side menu from the shared container.
class SideMenuConfigurator {
public:
    SideMenuConfigurator() = delete;

    static ConfiguredModule<SideMenuViewController, SideMenuModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static SideMenuViewModel::Dependencies resolveDependencies();
};
