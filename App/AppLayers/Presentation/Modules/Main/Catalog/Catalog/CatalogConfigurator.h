#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the catalogue root from the shared container; its categories start loading at once.
class CatalogConfigurator {
public:
    CatalogConfigurator() = delete;

    static ConfiguredModule<CatalogViewController, CatalogModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static CatalogViewModel::Dependencies resolveDependencies();
};
