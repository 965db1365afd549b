/*
 * Maps an applicant to and from JSON through one table. id and isLoggedUser must read, while title
 * may be unset; a title of the wrong kind still fails the applicant rather than being dropped.
 */
#include "Corvel/Request/Applicant.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& applicantMapping() {
    static const auto declaration = mapping<Applicant>(             //
        field(&Applicant::id, "id", required),                      //
        field(&Applicant::isLoggedUser, "isLoggedUser", required),  //
        field(&Applicant::title, "title", strictOptional));
    return declaration;
}

}  // namespace

MappingResult<Applicant> Applicant::fromJson(const Json& object) {
    return applicantMapping().read(object);
}

Json Applicant::toJson(const WriteOptions& options) const {
    return applicantMapping().write(*this, options);
}

}  // namespace corvel
