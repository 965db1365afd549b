/*
 * Reads the position in the favourites list from JSON and writes a "Favorites" envelope. Only
 * lastFetchedId is read, so sort keeps its default unless code sets it.
 */
#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& favoritesListParamsMapping() {
    static const auto declaration =
        mapping<FavoritesListParams>(field(&FavoritesListParams::lastFetchedId, "lastFetchedId", optional));
    return declaration;
}

}  // namespace

MappingResult<FavoritesListParams> FavoritesListParams::fromJson(const Json& object) {
    return favoritesListParamsMapping().read(object);
}

Json FavoritesListParams::toJson(const WriteOptions&) const {
    // The list is named "Favorites", but its paging offset has the type "Product".
    return ListQueryEnvelope("Favorites").sort(sort, true).conditions({}).pageQuery(lastFetchedId, "Product").json();
}

}  // namespace corvel
