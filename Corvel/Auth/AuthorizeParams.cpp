/*
 * Encodes the sign-in body as two nested objects; it has no reading side.
 */
#include "Corvel/Auth/AuthorizeParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& authorizeParamsEncoding() {
    static const auto declaration = encoding<AuthorizeParams>(encoded(&AuthorizeParams::credentials, "credentials"),
                                                              encoded(&AuthorizeParams::device, "device"));
    return declaration;
}

}  // namespace

// Each member has an encode() of its own, which supplies its nested object.
Json AuthorizeParams::encode() const {
    return authorizeParamsEncoding().encode(*this);
}

}  // namespace corvel
