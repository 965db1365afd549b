/*
 * Reads and writes the list of favourite product ids through one mapping shared by both
 * directions.
 */
#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The empty default stands in for a missing or broken list, so a caller cannot tell that case from
// a customer without favourites.
const auto& favoritesIdsMapping() {
    static const auto declaration = mapping<FavoritesProductsIdsResponce>(
        field(&FavoritesProductsIdsResponce::productIds, "productIds", defaulted(emptyValue)));
    return declaration;
}

}  // namespace

MappingResult<FavoritesProductsIdsResponce> FavoritesProductsIdsResponce::fromJson(const Json& object) {
    return favoritesIdsMapping().read(object);
}

Json FavoritesProductsIdsResponce::toJson(const WriteOptions& options) const {
    return favoritesIdsMapping().write(*this, options);
}

}  // namespace corvel
