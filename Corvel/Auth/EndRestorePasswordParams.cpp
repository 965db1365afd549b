/*
 * Encodes the session id and the code as a request body.
 */
#include "Corvel/Auth/EndRestorePasswordParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& endRestorePasswordParamsEncoding() {
    // verificationCode is a 64-bit integer, so it goes out as a JSON number: 1234, not "1234".
    static const auto declaration =
        encoding<EndRestorePasswordParams>(encoded(&EndRestorePasswordParams::sessionId, "sessionId"),
                                           encoded(&EndRestorePasswordParams::verificationCode, "verificationCode"));
    return declaration;
}

}  // namespace

Json EndRestorePasswordParams::encode() const {
    return endRestorePasswordParamsEncoding().encode(*this);
}

}  // namespace corvel
