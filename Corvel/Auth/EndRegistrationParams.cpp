#include "Corvel/Auth/EndRegistrationParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto endRegistrationParamsEncoding = encoding<EndRegistrationParams>(
    encoded(&EndRegistrationParams::sessionId, "sessionId"),
    encoded(&EndRegistrationParams::verificationCode, "verificationCode"));

}  // namespace

Json EndRegistrationParams::encode() const { return endRegistrationParamsEncoding.encode(*this); }

}  // namespace corvel
