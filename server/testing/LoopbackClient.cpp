/*
 * Ties a test client's network service to one server's address and certificate, and to a token
 * whose refresh fails with code 401 without any request.
 */
#include "server/testing/LoopbackClient.h"

#include "Halden/NetworkServiceError.h"

namespace loopback::testing {

rx::Completable HeldToken::refreshAccessToken() {
    return rx::Completable::error(halden::NetworkServiceError::message("no refresh in this test", 401));
}

LoopbackClient::LoopbackClient(const Server& server)
    : network(std::make_shared<halden::NetworkService>(
          server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()})) {
    network->setTokenHandler(tokens);
}

}  // namespace loopback::testing
