/*
 * Assembles the favourites list: it resolves the services, creates the view model from them and
 * gives it to the controller. The same view model is returned as the module's interface, so the
 * flow subscribes to the object that the screen itself uses.
 */
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<FavoritesListViewController, FavoritesListModuleProtocol> FavoritesListConfigurator::configure() {
    const auto controller = FavoritesListViewController::create();
    const auto viewModel = FavoritesListViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    // Asking for the view runs viewDidLoad, which stops the program if there is no view model, so
    // setViewModel has to come first.
    controller->view();
    return {.controller = controller, .module = viewModel};
}

FavoritesListViewModel::Dependencies FavoritesListConfigurator::resolveDependencies() {
    return {.favoritesDataSource = DependencyProvider::resolve<FavoritesPaginationDataSource>(),
            .favoritesService = DependencyProvider::resolve<FavoritesService>(),
            .cartService = DependencyProvider::resolve<CartService>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
