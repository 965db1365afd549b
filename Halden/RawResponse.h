#pragma once

#include <optional>

#include "Halden/HttpMessage.h"
#include "Halden/NetworkServiceError.h"

namespace halden {

// The answer of a raw download: the HTTP answer as it came, whatever its status, or the error that kept it away.
struct RawResponse {
    std::optional<HttpResponse> response{};
    std::optional<NetworkServiceError> error{};
};

}  // namespace halden
