#include "Corvel/Auth/UpdateAccessTokensParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto updateAccessTokensParamsEncoding = encoding<UpdateAccessTokensParams>(
    encoded(&UpdateAccessTokensParams::refreshToken, "refreshToken"));

}  // namespace

Json UpdateAccessTokensParams::encode() const { return updateAccessTokensParamsEncoding.encode(*this); }

}  // namespace corvel
