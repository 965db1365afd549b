/*
 * Turns a product card's JSON into a ProductFull and back, with one field table serving both
 * directions. Nested parts follow the rules of their own types first, and the card then decides
 * what a failure there means. A certificate without a url, for example, fails by itself, and since
 * the card holds it as optional, the card still reads and just has no certificate.
 */
#include "Corvel/Products/ProductFull.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Only "id" and "title" can fail a product card; a list with one broken element is left out whole.
const auto& productFullMapping() {
    // Built on the first call, once even if several threads arrive together, and then shared by
    // reading and writing. preorderOnly is defaulted rather than optional because its member is a
    // plain bool, so a value that does not read becomes false.
    static const auto declaration = mapping<ProductFull>(                                 //
        field(&ProductFull::id, "id", required),                                          //
        field(&ProductFull::title, "title", required),                                    //
        field(&ProductFull::description, "description", optional),                        //
        field(&ProductFull::images, "images", optional),                                  //
        field(&ProductFull::price, "price", optional),                                    //
        field(&ProductFull::promotion, "promotion", optional),                            //
        field(&ProductFull::promotional, "promotional", optional),                        //
        field(&ProductFull::properties, "properties", optional),                          //
        field(&ProductFull::measureUnit, "measureUnit", optional),                        //
        field(&ProductFull::additionalMeasureUnits, "additionalMeasureUnits", optional),  //
        field(&ProductFull::certificate, "certificate", optional),                        //
        field(&ProductFull::regionRestrictions, "regionRestrictions", optional),          //
        field(&ProductFull::measureRestrictions, "measureRestrictions", optional),        //
        field(&ProductFull::preorderOnly, "preorderOnly", defaulted(false)),              //
        field(&ProductFull::suggestions, "suggestions", optional),                        //
        field(&ProductFull::label, "label", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductFull> ProductFull::fromJson(const Json& object) {
    return productFullMapping().read(object);
}

Json ProductFull::toJson(const WriteOptions& options) const {
    return productFullMapping().write(*this, options);
}

}  // namespace corvel
