#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The sign-in tokens the server issues on sign-in, at the end of registration and on every refresh. Only ever made
// from a server answer or from their stored JSON text, which holds no null and no member besides these three.
struct AuthTokens {
    std::string accessToken;
    std::string refreshToken;
    std::optional<std::string> accountId;

    static MappingResult<AuthTokens> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
