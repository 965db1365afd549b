/*
 * Reads and writes a group of offices through one declaration, so both directions use the same
 * keys.
 */
#include "Corvel/Contact/Contact.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// `offices` is a plain vector with no state for an absent list, and is declared required.
const auto& contactMapping() {
    static const auto declaration = mapping<Contact>(  //
        field(&Contact::id, "id", required),           //
        field(&Contact::title, "title", required),     //
        field(&Contact::offices, "offices", required));
    return declaration;
}

}  // namespace

MappingResult<Contact> Contact::fromJson(const Json& object) {
    return contactMapping().read(object);
}

Json Contact::toJson(const WriteOptions& options) const {
    return contactMapping().write(*this, options);
}

}  // namespace corvel
