#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto favoritesListParamsMapping =
    mapping<FavoritesListParams>(field(&FavoritesListParams::lastFetchedId, "lastFetchedId", optional));

}  // namespace

MappingResult<FavoritesListParams> FavoritesListParams::fromJson(const Json& object) {
    return favoritesListParamsMapping.read(object);
}

Json FavoritesListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Favorites").sort(sort, true).conditions({}).pageQuery(lastFetchedId, "Product").json();
}

}  // namespace corvel
