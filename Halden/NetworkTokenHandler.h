#pragma once

#include <optional>
#include <string>

#include "platform/rx/Completable.h"

namespace halden {

// What the network service asks of the app about sign-in tokens.
class NetworkTokenHandler {
public:
    virtual ~NetworkTokenHandler() = default;
    // Sent as the bearer token of every authorised request; none sends none.
    virtual std::optional<std::string> accessToken() = 0;
    // Gets new tokens after the server refused the access token; ends empty, or fails.
    virtual rx::Completable refreshAccessToken() = 0;
};

}  // namespace halden
