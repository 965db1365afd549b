#pragma once

#include <functional>

#include "Corvel/Common/Json.h"
#include "Halden/Endpoint.h"
#include "Halden/FileAPI.h"
#include "Halden/RawResponse.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Single.h"

namespace halden {

// What the gateways send their calls through. Every answer arrives on the main run loop.
class NetworkRequestable {
public:
    virtual ~NetworkRequestable() = default;

    // The JSON of a successful answer (null when its body is empty), or a NetworkServiceError. Disposing the
    // subscription aborts the request.
    virtual rx::Single<corvel::Json> request(Endpoint endpoint) = 0;
    // The answer to a chunk request as it came, whatever its status; the range, when given, goes as the "Range"
    // header. Disposing aborts the download and drops the completion.
    virtual rx::Disposable download(const FileAPI& target, std::function<void(RawResponse)> completion) = 0;
};

}  // namespace halden
