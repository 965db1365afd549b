/*
 * Reads JSON request bodies into typed parameter records, with one readBody specialization per
 * record. Except for AuthorizeParams, each specialization builds a table that ties a member of the
 * record to a JSON key and a presence marker, then lets that table read the object. The caller
 * gets a MappingResult that holds either the filled record or a MappingFailure saying what was
 * wrong. The tables are function-local statics, built on the first call and shared by later ones,
 * so they must stay free of per-request data.
 */
#include "server/store/BodyRecords.h"

#include "Corvel/Common/Mapping.h"

namespace loopback {

using corvel::field;
using corvel::mapping;
using corvel::optional;
using corvel::required;
using corvel::strictOptional;

// T appears only in the return type, so a caller has to name it, as in
// readBody<corvel::Credentials>(object). A new record needs its specialization here and a matching
// declaration in the header.
template <>
corvel::MappingResult<corvel::Credentials> readBody(const corvel::Json& object) {
    using corvel::Credentials;
    // The language guarantees that a static local is initialized once, even when several threads
    // arrive together. The table is const, so nothing in it changes between requests.
    static const auto declaration = mapping<Credentials>(field(&Credentials::login, "login", required),
                                                         field(&Credentials::password, "password", required));
    return declaration.read(object);
}

// The nested object is handled by hand here instead of through a mapping table, because only the
// credentials part of the body is read.
template <>
corvel::MappingResult<corvel::AuthorizeParams> readBody(const corvel::Json& object) {
    const corvel::Json* credentials = corvel::lookup(object, "credentials");
    // Two failures are told apart. Without the key, lookup gives a null pointer and the failure
    // says "none" and missing; with "credentials": "abc" the pointer is set but not to an object,
    // so the failure describes the value and says anotherType. The null test must stay first,
    // since is_object() dereferences the pointer.
    if (!credentials || !credentials->is_object()) {
        return corvel::MappingFailure{"credentials", credentials ? corvel::describeJson(*credentials) : "none",
                                      credentials ? corvel::MappingFailureReason::anotherType
                                                  : corvel::MappingFailureReason::missing,
                                      {}};
    }
    // Uses the Credentials specialization above, so login and password have the same rules
    // wherever credentials are read. Its failure is passed on as it stands; nothing is added here
    // to say that it arose inside "credentials".
    auto read = readBody<corvel::Credentials>(*credentials);
    if (!read) return read.failure();
    // The record is moved out of the result, so read must not be used for its value after this.
    // The device is left value-initialized whatever the body held.
    return corvel::AuthorizeParams{.credentials = std::move(read).value(), .device = {}};
}

template <>
corvel::MappingResult<corvel::StartRegistrationParams> readBody(const corvel::Json& object) {
    using corvel::StartRegistrationParams;
    // Here lastName and patronymic may be absent while regionId is required. SaveAccountDataParams
    // below has it the other way round, so the two tables cannot be merged.
    static const auto declaration = mapping<StartRegistrationParams>(
        field(&StartRegistrationParams::login, "login", required),
        field(&StartRegistrationParams::firstName, "firstName", required),
        field(&StartRegistrationParams::lastName, "lastName", strictOptional),
        field(&StartRegistrationParams::patronymic, "patronymic", strictOptional),
        field(&StartRegistrationParams::password, "password", required),
        field(&StartRegistrationParams::regionId, "regionId", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::EndRegistrationParams> readBody(const corvel::Json& object) {
    using corvel::EndRegistrationParams;
    // Three records in this file use exactly these two keys: this one, EndRestorePasswordParams
    // and EndChangingAccountEmailParams. The JSON cannot tell them apart; only the type named by
    // the caller does.
    static const auto declaration =
        mapping<EndRegistrationParams>(field(&EndRegistrationParams::sessionId, "sessionId", required),
                                       field(&EndRegistrationParams::verificationCode, "verificationCode", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::EndRestorePasswordParams> readBody(const corvel::Json& object) {
    using corvel::EndRestorePasswordParams;
    static const auto declaration = mapping<EndRestorePasswordParams>(
        field(&EndRestorePasswordParams::sessionId, "sessionId", required),
        field(&EndRestorePasswordParams::verificationCode, "verificationCode", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::UpdateAccessTokensParams> readBody(const corvel::Json& object) {
    using corvel::UpdateAccessTokensParams;
    static const auto declaration =
        mapping<UpdateAccessTokensParams>(field(&UpdateAccessTokensParams::refreshToken, "refreshToken", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::SaveAccountDataParams> readBody(const corvel::Json& object) {
    using corvel::SaveAccountDataParams;
    // Saving needs all three name parts in the body, although registration accepts a body without
    // lastName or patronymic. Only regionId may be left out.
    static const auto declaration =
        mapping<SaveAccountDataParams>(field(&SaveAccountDataParams::firstName, "firstName", required),
                                       field(&SaveAccountDataParams::lastName, "lastName", required),
                                       field(&SaveAccountDataParams::patronymic, "patronymic", required),
                                       field(&SaveAccountDataParams::regionId, "regionId", strictOptional));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::StartChangingAccountEmailParams> readBody(const corvel::Json& object) {
    using corvel::StartChangingAccountEmailParams;
    static const auto declaration = mapping<StartChangingAccountEmailParams>(
        field(&StartChangingAccountEmailParams::newEmail, "newEmail", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::EndChangingAccountEmailParams> readBody(const corvel::Json& object) {
    using corvel::EndChangingAccountEmailParams;
    static const auto declaration = mapping<EndChangingAccountEmailParams>(
        field(&EndChangingAccountEmailParams::sessionId, "sessionId", required),
        field(&EndChangingAccountEmailParams::verificationCode, "verificationCode", required));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::GetGlobalSettingsParams> readBody(const corvel::Json& object) {
    using corvel::GetGlobalSettingsParams;
    // appVersion is the one entry in these tables marked optional instead of strictOptional. They
    // are separate markers of the mapping library, so keep the difference when editing.
    static const auto declaration = mapping<GetGlobalSettingsParams>(
        field(&GetGlobalSettingsParams::lastSyncDate, "lastSyncDate", required),
        field(&GetGlobalSettingsParams::appVersion, "appVersion", optional));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::CreateRequestParams> readBody(const corvel::Json& object) {
    using corvel::CreateRequestParams;
    // No key is required, so an empty object has nothing missing. Code that takes this record must
    // be ready for all four members to be absent together.
    static const auto declaration =
        mapping<CreateRequestParams>(field(&CreateRequestParams::officeId, "officeId", strictOptional),
                                     field(&CreateRequestParams::contractId, "contractId", strictOptional),
                                     field(&CreateRequestParams::deliveryAddress, "deliveryAddress", strictOptional),
                                     field(&CreateRequestParams::deliveryComment, "deliveryComment", strictOptional));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::CreateQuestionParams> readBody(const corvel::Json& object) {
    using corvel::CreateQuestionParams;
    // Only the question itself is required; a question may come without an order and without an
    // email.
    static const auto declaration =
        mapping<CreateQuestionParams>(field(&CreateQuestionParams::orderId, "orderId", strictOptional),
                                      field(&CreateQuestionParams::question, "question", required),
                                      field(&CreateQuestionParams::email, "email", strictOptional));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::RateRequestParams> readBody(const corvel::Json& object) {
    using corvel::RateRequestParams;
    // The table states the keys and whether they must be present. It sets no bounds on rating, so
    // a range has to be enforced by the code that uses the record.
    static const auto declaration =
        mapping<RateRequestParams>(field(&RateRequestParams::requestId, "requestId", required),
                                   field(&RateRequestParams::rating, "rating", required),
                                   field(&RateRequestParams::comment, "comment", strictOptional));
    return declaration.read(object);
}

template <>
corvel::MappingResult<corvel::InitPaymentParams> readBody(const corvel::Json& object) {
    using corvel::InitPaymentParams;
    // Both return addresses are required: a body with orderId and returnUrl but no failUrl does
    // not give a record.
    static const auto declaration =
        mapping<InitPaymentParams>(field(&InitPaymentParams::orderId, "orderId", required),
                                   field(&InitPaymentParams::returnUrl, "returnUrl", required),
                                   field(&InitPaymentParams::failUrl, "failUrl", required));
    return declaration.read(object);
}

}  // namespace loopback
