#pragma once

#include <memory>

#include "Halden/NetworkRequestable.h"

namespace halden {

// Files travel through the raw download of NetworkRequestable; the gateway only completes the set of gateways
// that the container registers.
class FileAPIGateway {
public:
    explicit FileAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

private:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
