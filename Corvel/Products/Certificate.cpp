/*
 * Reads and writes a certificate through one field table shared by both directions; title and url
 * are both required, so a certificate without a readable url fails as a whole.
 */
#include "Corvel/Products/Certificate.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& certificateMapping() {
    static const auto declaration = mapping<Certificate>(  //
        field(&Certificate::title, "title", required),     //
        field(&Certificate::url, "url", required));
    return declaration;
}

}  // namespace

MappingResult<Certificate> Certificate::fromJson(const Json& object) {
    return certificateMapping().read(object);
}

Json Certificate::toJson(const WriteOptions& options) const {
    return certificateMapping().write(*this, options);
}

}  // namespace corvel
