#pragma once

#include <optional>

#include "Corvel/Common/Json.h"
#include "Halden/Route.h"

namespace halden {

// One server call: the operation, the arguments of its route and the JSON body, if it has one.
struct Endpoint {
    Operation operation;
    RouteArguments arguments{};
    std::optional<corvel::Json> body{};
};

}  // namespace halden
