#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the filter screen of a category (none: every filter without a parent) with the choice it opens with.
// The opener pushes the controller, follows the three outputs and puts the set chosen on the saved set list into
// `moduleInput().userFilter`.
class ProductFilterConfigurator {
public:
    ProductFilterConfigurator() = delete;

    static ConfiguredModule<ProductFilterViewController, ProductFilterModuleProtocol> configure(
        std::optional<corvel::ProductCategory> category,
        std::optional<std::vector<corvel::ProductFilterShort>> filter);
    // A missing registration stops the program with "not implemented".
    static ProductFilterViewModel::Dependencies resolveDependencies();
};
