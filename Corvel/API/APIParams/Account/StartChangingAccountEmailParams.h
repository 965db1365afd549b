#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body that starts the change of the account's e-mail address.
struct StartChangingAccountEmailParams {
    std::string newEmail;

    Json encode() const;
};

}  // namespace corvel
