#include "Corvel/API/APIParams/Account/EndChangingAccountEmailParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto endChangingAccountEmailParamsEncoding = encoding<EndChangingAccountEmailParams>(
    encoded(&EndChangingAccountEmailParams::sessionId, "sessionId"),
    encoded(&EndChangingAccountEmailParams::verificationCode, "verificationCode"));

}  // namespace

Json EndChangingAccountEmailParams::encode() const { return endChangingAccountEmailParamsEncoding.encode(*this); }

}  // namespace corvel
