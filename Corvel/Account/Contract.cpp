/*
 * Maps Contract to and from JSON with a table of three required strings.
 */
#include "Corvel/Account/Contract.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& contractMapping() {
    static const auto declaration = mapping<Contract>(  //
        field(&Contract::id, "id", required),           //
        field(&Contract::title, "title", required),     //
        field(&Contract::number, "number", required));
    return declaration;
}

}  // namespace

// A failure comes back inside the result, so test it before taking the value, as the record codec
// does.
MappingResult<Contract> Contract::fromJson(const Json& object) {
    return contractMapping().read(object);
}

Json Contract::toJson(const WriteOptions& options) const {
    return contractMapping().write(*this, options);
}

}  // namespace corvel
