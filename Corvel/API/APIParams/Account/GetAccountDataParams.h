#pragma once

#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// The country code with which the account data is asked for.
struct GetAccountDataParams {
    std::string countryCode;

    Json encode() const;
};

}  // namespace corvel
