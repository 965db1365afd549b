/*
 * Turns the confirmation into JSON through a table that pairs each member with its key.
 */
#include "Corvel/API/APIParams/Account/EndChangingAccountEmailParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& endChangingAccountEmailParamsEncoding() {
    // Built on the first call and reused afterwards; the language makes that initialisation
    // thread-safe.
    static const auto declaration = encoding<EndChangingAccountEmailParams>(
        encoded(&EndChangingAccountEmailParams::sessionId, "sessionId"),
        encoded(&EndChangingAccountEmailParams::verificationCode, "verificationCode"));
    return declaration;
}

}  // namespace

Json EndChangingAccountEmailParams::encode() const {
    return endChangingAccountEmailParamsEncoding().encode(*this);
}

}  // namespace corvel
