/*
 * Encodes a login and a password as one JSON object; nothing is hashed here, so the digest must be
 * in place beforehand.
 */
#include "Corvel/Auth/Credentials.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& credentialsEncoding() {
    static const auto declaration =
        encoding<Credentials>(encoded(&Credentials::login, "login"), encoded(&Credentials::password, "password"));
    return declaration;
}

}  // namespace

Json Credentials::encode() const {
    return credentialsEncoding().encode(*this);
}

}  // namespace corvel
