/*
 * Wires the card together: resolves the services, gives them to a view model and gives that to a
 * controller. The caller gets the view model back a second time as the module, so what it feeds
 * there reaches the same object that the controller works with.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/ProductAPIGateway.h"

ConfiguredModule<ProductViewController, ProductModuleProtocol> ProductConfigurator::configure() {
    const auto controller = ProductViewController::create();
    // A fresh ModuleInput gives this card relays of its own, so two cards open at once don't hear
    // each other's products.
    const auto viewModel = ProductViewModel::create(resolveDependencies(), ProductViewModel::ModuleInput{});
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

ProductViewModel::Dependencies ProductConfigurator::resolveDependencies() {
    // Designated initializers have to keep the order in which the fields of Dependencies are
    // declared.
    return {.productAPI = DependencyProvider::resolve<halden::ProductAPIGateway>(),
            .cartService = DependencyProvider::resolve<CartService>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .favoritesService = DependencyProvider::resolve<FavoritesService>(),
            .fileService = DependencyProvider::resolve<FileService>(),
            .filesAddress = serverFilesAddress()};
}
