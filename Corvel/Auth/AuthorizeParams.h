#pragma once

#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/DeviceParameters.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body of the sign-in request.
struct AuthorizeParams {
    Credentials credentials;
    DeviceParameters device;

    Json encode() const;
};

}  // namespace corvel
