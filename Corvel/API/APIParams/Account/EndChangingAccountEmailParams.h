#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body that confirms the e-mail change; unlike the other confirmations, its code travels as text.
struct EndChangingAccountEmailParams {
    std::string sessionId;
    std::string verificationCode;

    Json encode() const;
};

}  // namespace corvel
