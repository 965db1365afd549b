/*
 * Declares the readBody template and the specializations through which request bodies become typed
 * records. The primary template has no definition, so asking for a type that is not specialized
 * compiles but fails at link time. Callers pass parsed JSON, name the record type explicitly and
 * check the MappingResult before taking its value.
 */
#pragma once

#include "Corvel/API/APIParams/Account/EndChangingAccountEmailParams.h"
#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"
#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"
#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"
#include "Corvel/API/APIParams/Request/RateRequestParams.h"
#include "Corvel/Auth/AuthorizeParams.h"
#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/EndRegistrationParams.h"
#include "Corvel/Auth/EndRestorePasswordParams.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "Corvel/Auth/UpdateAccessTokensParams.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Common/MappingResult.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"

namespace loopback {

// The server's reading of the records the client only ever encodes: the same keys, each required unless the
// record lets it be absent. The device the client sends along is not kept, so it is not read.
template <class T>
corvel::MappingResult<T> readBody(const corvel::Json& object);

// Each specialization must be declared before code that uses it, otherwise the compiler would take
// the call for an instantiation of the primary template. Here the record type is deduced from the
// return type, which is why nothing stands between readBody and its parameter list.
template <>
corvel::MappingResult<corvel::Credentials> readBody(const corvel::Json& object);
// The definition of this one calls the Credentials specialization, so a change to how credentials
// are read also changes authorization bodies.
template <>
corvel::MappingResult<corvel::AuthorizeParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::StartRegistrationParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::EndRegistrationParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::EndRestorePasswordParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::UpdateAccessTokensParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::SaveAccountDataParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::StartChangingAccountEmailParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::EndChangingAccountEmailParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::GetGlobalSettingsParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::CreateRequestParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::CreateQuestionParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::RateRequestParams> readBody(const corvel::Json& object);
template <>
corvel::MappingResult<corvel::InitPaymentParams> readBody(const corvel::Json& object);

}  // namespace loopback
