#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the filtered sub-categories; the flow fills the categories, the filter and the count before showing it.
class SubCategoriesWithFilterConfigurator {
public:
    SubCategoriesWithFilterConfigurator() = delete;

    static ConfiguredModule<SubCategoriesWithFilterViewController, SubCategoriesWithFilterModuleProtocol> configure();
};
