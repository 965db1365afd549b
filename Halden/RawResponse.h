#pragma once

#include <optional>

#include "Halden/NetworkServiceError.h"
#include "platform/kits/net/HttpMessage.h"

namespace halden {

// The answer of a raw download: the HTTP answer as it came, whatever its status, or the error that kept it away.
struct RawResponse {
    std::optional<kits::HttpResponse> response{};
    std::optional<NetworkServiceError> error{};
};

}  // namespace halden
