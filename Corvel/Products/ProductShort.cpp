#include "Corvel/Products/ProductShort.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Only "id" and "title" can fail a product; every other part that does not read is left out.
const auto& productShortMapping() {
    static const auto declaration = mapping<ProductShort>(           //
        field(&ProductShort::id, "id", required),                    //
        field(&ProductShort::title, "title", required),              //
        field(&ProductShort::image, "image", optional),              //
        field(&ProductShort::price, "price", optional),              //
        field(&ProductShort::measureUnit, "measureUnit", optional),  //
        field(&ProductShort::promotion, "promotion", optional),      //
        field(&ProductShort::promotional, "promotional", optional),  //
        field(&ProductShort::label, "label", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductShort> ProductShort::fromJson(const Json& object) {
    return productShortMapping().read(object);
}

Json ProductShort::toJson(const WriteOptions& options) const {
    return productShortMapping().write(*this, options);
}

}  // namespace corvel
