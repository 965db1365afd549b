/*
 * Encodes the new address under the key "newEmail".
 */
#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& startChangingAccountEmailParamsEncoding() {
    // A static local, so the table is built once and the returned reference stays valid after the
    // function ends.
    static const auto declaration =
        encoding<StartChangingAccountEmailParams>(encoded(&StartChangingAccountEmailParams::newEmail, "newEmail"));
    return declaration;
}

}  // namespace

Json StartChangingAccountEmailParams::encode() const {
    return startChangingAccountEmailParamsEncoding().encode(*this);
}

}  // namespace corvel
