/*
 * Reads and writes the country reported by the server through one mapping with a single required
 * key.
 */
#include "Corvel/API/APIResponce/CountryCodeResponce.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The return type is deduced from the declaration, so this function has to stand above the methods
// that use it.
const auto& countryCodeMapping() {
    static const auto declaration =
        mapping<CountryCodeResponce>(field(&CountryCodeResponce::countryCode, "countryCode", required));
    return declaration;
}

}  // namespace

MappingResult<CountryCodeResponce> CountryCodeResponce::fromJson(const Json& object) {
    return countryCodeMapping().read(object);
}

Json CountryCodeResponce::toJson(const WriteOptions& options) const {
    return countryCodeMapping().write(*this, options);
}

}  // namespace corvel
