/*
 * Encodes a session id and a verification code as a request body.
 */
#include "Corvel/Auth/EndRegistrationParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& endRegistrationParamsEncoding() {
    // Renaming a member breaks compilation here, while the key string has to be kept in step by
    // hand.
    static const auto declaration =
        encoding<EndRegistrationParams>(encoded(&EndRegistrationParams::sessionId, "sessionId"),
                                        encoded(&EndRegistrationParams::verificationCode, "verificationCode"));
    return declaration;
}

}  // namespace

Json EndRegistrationParams::encode() const {
    return endRegistrationParamsEncoding().encode(*this);
}

}  // namespace corvel
