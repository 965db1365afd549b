/*
 * Maps a catalogue category to and from JSON through a table shared by both directions.
 */
#include "Corvel/Categories/ProductCategory.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& categoryMapping() {
    // "hasChilds" is spelled this way in the JSON too, so changing the string would stop it
    // matching. Of the four fields, image alone may be absent.
    static const auto declaration = mapping<ProductCategory>(       //
        field(&ProductCategory::id, "id", required),                //
        field(&ProductCategory::title, "title", required),          //
        field(&ProductCategory::hasChilds, "hasChilds", required),  //
        field(&ProductCategory::image, "image", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductCategory> ProductCategory::fromJson(const Json& object) {
    return categoryMapping().read(object);
}

Json ProductCategory::toJson(const WriteOptions& options) const {
    return categoryMapping().write(*this, options);
}

}  // namespace corvel
