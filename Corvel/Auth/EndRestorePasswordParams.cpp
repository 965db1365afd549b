#include "Corvel/Auth/EndRestorePasswordParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto endRestorePasswordParamsEncoding = encoding<EndRestorePasswordParams>(
    encoded(&EndRestorePasswordParams::sessionId, "sessionId"),
    encoded(&EndRestorePasswordParams::verificationCode, "verificationCode"));

}  // namespace

Json EndRestorePasswordParams::encode() const { return endRestorePasswordParamsEncoding.encode(*this); }

}  // namespace corvel
