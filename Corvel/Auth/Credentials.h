#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A login and a password; on sign-in and registration the password is its digest, never the typed text.
struct Credentials {
    std::string login;
    std::string password;

    Json encode() const;
};

}  // namespace corvel
