#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The body of the token refresh: the refresh token of the stored tokens.
struct UpdateAccessTokensParams {
    std::string refreshToken;

    Json encode() const;
};

}  // namespace corvel
