#pragma once

#include <cstdint>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body that confirms a password restore with the code the user received.
struct EndRestorePasswordParams {
    std::string sessionId;
    std::int64_t verificationCode = 0;

    Json encode() const;
};

}  // namespace corvel
