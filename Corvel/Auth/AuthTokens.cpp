/*
 * Reads the token set from JSON and writes it back through one shared table.
 */
#include "Corvel/Auth/AuthTokens.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& authTokensMapping() {
    // The keys also appear in the stored JSON text, so text saved under an old key no longer
    // matches after a rename here.
    static const auto declaration = mapping<AuthTokens>(             //
        field(&AuthTokens::accessToken, "accessToken", required),    //
        field(&AuthTokens::refreshToken, "refreshToken", required),  //
        field(&AuthTokens::accountId, "accountId", strictOptional));
    return declaration;
}

}  // namespace

MappingResult<AuthTokens> AuthTokens::fromJson(const Json& object) {
    return authTokensMapping().read(object);
}

Json AuthTokens::toJson(const WriteOptions& options) const {
    return authTokensMapping().write(*this, options);
}

}  // namespace corvel
