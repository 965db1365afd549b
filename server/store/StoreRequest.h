#pragma once

#include <string>

#include "Halden/Route.h"

namespace loopback {

// One call as the store sees it: the operation of the route it came by, its path and query arguments, the
// Authorization header, the body text and the client's address. A file comes whole: the HTTP server cuts the
// range a request asks for.
struct StoreRequest {
    halden::Operation operation;
    halden::RouteArguments arguments{};
    std::string authorization{};
    std::string body{};
    std::string clientAddress{};
};

}  // namespace loopback
