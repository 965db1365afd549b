#include "Corvel/Auth/AuthorizeParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto authorizeParamsEncoding = encoding<AuthorizeParams>(
    encoded(&AuthorizeParams::credentials, "credentials"),
    encoded(&AuthorizeParams::device, "device"));

}  // namespace

Json AuthorizeParams::encode() const { return authorizeParamsEncoding.encode(*this); }

}  // namespace corvel
