#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds a level of the category tree; the flow then feeds the parent into `moduleInput().category`.
class SubCategoriesConfigurator {
public:
    SubCategoriesConfigurator() = delete;

    static ConfiguredModule<SubCategoriesViewController, SubCategoriesModuleProtocol> configure();
    static SubCategoriesViewModel::Dependencies resolveDependencies();
};
