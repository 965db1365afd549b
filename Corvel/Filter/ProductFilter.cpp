/*
 * Reads and writes one offered filter through a single declaration, with its control kind and
 * limits as optional parts.
 */
#include "Corvel/Filter/ProductFilter.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// `id` and `title` are plain strings and required; the other six are std::optional members. The
// JSON spellings of `type` are in the enumStrings table beside the struct, so a new FilterType
// needs a row there and a table size above 5.
const auto& productFilterMapping() {
    static const auto declaration = mapping<ProductFilter>(                   //
        field(&ProductFilter::id, "id", required),                            //
        field(&ProductFilter::type, "type", optional),                        //
        field(&ProductFilter::title, "title", required),                      //
        field(&ProductFilter::values, "values", optional),                    //
        field(&ProductFilter::min, "min", optional),                          //
        field(&ProductFilter::max, "max", optional),                          //
        field(&ProductFilter::fractionalCount, "fractionalCount", optional),  //
        field(&ProductFilter::integerCount, "integerCount", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductFilter> ProductFilter::fromJson(const Json& object) {
    return productFilterMapping().read(object);
}

Json ProductFilter::toJson(const WriteOptions& options) const {
    return productFilterMapping().write(*this, options);
}

}  // namespace corvel
