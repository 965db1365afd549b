#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the favourites list with a fresh loader from the shared container and loads its view at once, so the
// screen is bound and has asked for its first page before the flow shows it.
class FavoritesListConfigurator {
public:
    FavoritesListConfigurator() = delete;

    static ConfiguredModule<FavoritesListViewController, FavoritesListModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static FavoritesListViewModel::Dependencies resolveDependencies();
};
