#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the search screen; a text sent into `moduleInput().item` before the view loads still reaches the field.
class SearchConfigurator {
public:
    SearchConfigurator() = delete;

    static ConfiguredModule<SearchViewController, SearchModuleProtocol> configure();
};
