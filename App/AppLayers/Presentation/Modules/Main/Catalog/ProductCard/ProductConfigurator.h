#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the product card from the shared container. A flow feeds `moduleInput().product`, then its `title`,
// follows `moduleOutput()` (contract choice, related product) and pushes the controller.
class ProductConfigurator {
public:
    ProductConfigurator() = delete;

    static ConfiguredModule<ProductViewController, ProductModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static ProductViewModel::Dependencies resolveDependencies();
};
