/*
 * Requests favourites from the gateway page by page in the current sort order, and prunes the
 * loaded list when products stop being favourites. The base class turns commands into fetchPage
 * calls and publishes the results.
 */
#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"

#include <algorithm>

#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"

std::shared_ptr<FavoritesPaginationDataSource> FavoritesPaginationDataSource::create(Dependencies dp) {
    std::shared_ptr<FavoritesPaginationDataSource> source(new FavoritesPaginationDataSource(std::move(dp)));
    source->wireCommands();
    return source;
}

rx::Single<FavoritesPaginationDataSource::Page> FavoritesPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->favorites(corvel::FavoritesListParams{.lastFetchedId = lastFetchedId, .sort = sortObject});
}

void FavoritesPaginationDataSource::keepFavorites(const std::set<std::string>& ids) {
    const auto& loaded = bindings.items.value();
    if (!loaded || loaded->empty()) return;
    const auto isDropped = [&ids](const corvel::ProductShort& product) { return !ids.contains(product.id); };
    // Returning here spares subscribers an update that changes nothing.
    if (std::none_of(loaded->begin(), loaded->end(), isDropped)) return;
    auto kept = *loaded;
    std::erase_if(kept, isDropped);
    // Read before the move below, which leaves kept in an unspecified state.
    const bool isEmpty = kept.empty();
    bindings.items.accept(std::move(kept));
    if (isEmpty) bindings.listIsEmpty.accept(true);
}
