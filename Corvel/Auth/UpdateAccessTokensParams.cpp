/*
 * Encodes the refresh token as a request body.
 */
#include "Corvel/Auth/UpdateAccessTokensParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& updateAccessTokensParamsEncoding() {
    // Even this single value is wrapped in an object under its key, not sent as a bare string.
    static const auto declaration =
        encoding<UpdateAccessTokensParams>(encoded(&UpdateAccessTokensParams::refreshToken, "refreshToken"));
    return declaration;
}

}  // namespace

Json UpdateAccessTokensParams::encode() const {
    return updateAccessTokensParamsEncoding().encode(*this);
}

}  // namespace corvel
