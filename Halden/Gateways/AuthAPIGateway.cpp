/*
 * Sends the sign-in, registration, password restore and token refresh calls, with the parameters
 * encoded as the JSON body and no route arguments. Answers that carry a record go through
 * recordAnswer, so a body that is not an object or does not map fails the Single with a text
 * error. Tokens and session data are only passed on to the caller.
 */
#include "Halden/Gateways/AuthAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

AuthAPIGateway::AuthAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::AuthTokens> AuthAPIGateway::authorize(const corvel::AuthorizeParams& params) {
    return recordAnswer<corvel::AuthTokens>(network_->request({.operation = Operation::authorize, .body = params.encode()}));
}

rx::Single<corvel::SessionInfo> AuthAPIGateway::startRegistration(const corvel::StartRegistrationParams& params) {
    return recordAnswer<corvel::SessionInfo>(network_->request({.operation = Operation::startRegistration, .body = params.encode()}));
}

rx::Single<corvel::AuthTokens> AuthAPIGateway::endRegistration(const corvel::EndRegistrationParams& params) {
    return recordAnswer<corvel::AuthTokens>(network_->request({.operation = Operation::endRegistration, .body = params.encode()}));
}

rx::Single<corvel::SessionInfo> AuthAPIGateway::startRestorePassword(const corvel::Credentials& params) {
    return recordAnswer<corvel::SessionInfo>(network_->request({.operation = Operation::startRestorePassword, .body = params.encode()}));
}

// Yields no tokens, unlike endRegistration; a caller that wants them has to make another call,
// such as authorize.
rx::Completable AuthAPIGateway::endRestorePassword(const corvel::EndRestorePasswordParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::endRestorePassword, .body = params.encode()}));
}

rx::Single<corvel::AuthTokens> AuthAPIGateway::updateAccessTokens(const corvel::UpdateAccessTokensParams& params) {
    return recordAnswer<corvel::AuthTokens>(network_->request({.operation = Operation::updateAccessTokens, .body = params.encode()}));
}

}  // namespace halden
