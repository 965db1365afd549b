/*
 * Puts a product list screen together: the services and the given filter or promotion go into a
 * new view model, the view model goes into a new controller, and the caller gets both back. The
 * view model is returned as the module, so a flow can feed and follow it without knowing the
 * concrete class.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> ProductsListConfigurator::configure(
    std::optional<std::vector<corvel::ProductFilterShort>> filter, std::optional<corvel::Promotion> promotion) {
    const auto controller = ProductsListViewController::create();
    const auto viewModel = ProductsListViewModel::create(
        resolveDependencies(), ProductsListViewModel::ModuleInput::make(std::move(filter), std::move(promotion)));
    // This has to come before the controller's view loads, because `viewDidLoad` stops the program
    // when there is no view model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

// Both paging sources are resolved whatever the input is; picking one of them is left to the view
// model.
ProductsListViewModel::Dependencies ProductsListConfigurator::resolveDependencies() {
    return {.productDataSource = DependencyProvider::resolve<ProductPaginationDataSource>(),
            .cartService = DependencyProvider::resolve<CartService>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .filterService = DependencyProvider::resolve<ProductFilterService>(),
            .favoritesService = DependencyProvider::resolve<FavoritesService>(),
            .promotionProductDS = DependencyProvider::resolve<ProductsInPromotionPaginationDataSource>()};
}
