#pragma once

#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Gives the product list its loaders (fresh for each list) and services. The flow feeds the category or the
// search text into the module after `configure`; the filter and the promotion go in here.
class ProductsListConfigurator {
public:
    ProductsListConfigurator() = delete;

    static ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> configure(
        std::optional<std::vector<corvel::ProductFilterShort>> filter = std::nullopt,
        std::optional<corvel::Promotion> promotion = std::nullopt);
    // A missing registration stops the program with "not implemented".
    static ProductsListViewModel::Dependencies resolveDependencies();
};
