/*
 * Offers the authentication calls as overridable operations over one shared network object.
 * Registration and password restore are each split into a start, which answers a SessionInfo, and
 * an end, which takes parameters of its own. The gateway does not link the two or check their
 * order.
 */
#pragma once

#include <memory>

#include "Corvel/Auth/AuthTokens.h"
#include "Corvel/Auth/AuthorizeParams.h"
#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/EndRegistrationParams.h"
#include "Corvel/Auth/EndRestorePasswordParams.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "Corvel/Auth/UpdateAccessTokensParams.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// Sign-in, registration, password restore and the token refresh. Operations are virtual so that tests can stand in for the server.
class AuthAPIGateway {
public:
    explicit AuthAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~AuthAPIGateway() = default;

    virtual rx::Single<corvel::AuthTokens> authorize(const corvel::AuthorizeParams& params);
    virtual rx::Single<corvel::SessionInfo> startRegistration(const corvel::StartRegistrationParams& params);
    virtual rx::Single<corvel::AuthTokens> endRegistration(const corvel::EndRegistrationParams& params);
    virtual rx::Single<corvel::SessionInfo> startRestorePassword(const corvel::Credentials& params);
    virtual rx::Completable endRestorePassword(const corvel::EndRestorePasswordParams& params);
    // The new tokens are only returned; replacing the old ones is up to the caller.
    virtual rx::Single<corvel::AuthTokens> updateAccessTokens(const corvel::UpdateAccessTokensParams& params);

protected:
    // Must be non-null from construction on, since the operations dereference it unchecked.
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
