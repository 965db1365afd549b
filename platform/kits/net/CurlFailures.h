#pragma once

#include <curl/curl.h>

#include "platform/kits/net/TransportFailure.h"

namespace kits {

// The kind of a transfer that ended with `code`; `osError` is the errno of its last connection attempt
// (CURLINFO_OS_ERRNO), which tells a missing network from a server that is not there.
TransportFailure transportFailure(CURLcode code, long osError);

}  // namespace kits
