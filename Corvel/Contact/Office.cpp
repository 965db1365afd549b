/*
 * Reads and writes an office through one declaration, in which the coordinates alone pass through
 * a transform.
 */
#include "Corvel/Contact/Office.h"

#include "Corvel/Common/DoubleTransform.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Each entry is tied to its member by pointer, so the order here need not follow the struct, where
// `address` comes before `phone`.
const auto& officeMapping() {
    static const auto declaration = mapping<Office>(              //
        field(&Office::id, "id", required),                       //
        field(&Office::title, "title", required),                 //
        field(&Office::workingHours, "workingHours", optional),   //
        field(&Office::lat, "lat", optional, DoubleTransform{}),  //
        field(&Office::lon, "lon", optional, DoubleTransform{}),  //
        field(&Office::phone, "phone", optional),                 //
        field(&Office::email, "email", optional),                 //
        field(&Office::address, "address", optional));
    return declaration;
}

}  // namespace

// A coordinate whose transform gives no value has its own failure reason, transformGaveNone.
MappingResult<Office> Office::fromJson(const Json& object) {
    return officeMapping().read(object);
}

Json Office::toJson(const WriteOptions& options) const {
    return officeMapping().write(*this, options);
}

}  // namespace corvel
