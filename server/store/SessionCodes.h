#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Common/Json.h"
#include "server/Answer.h"
#include "server/store/Context.h"

namespace loopback {

// Confirmation by one-time code: a session keeps what is to happen (`payload`) until the code that went to
// `recipient` comes back. Codes are kept hashed, expire after a few minutes and allow a few tries.
inline constexpr std::int64_t codeLifetimeSeconds = 5 * 60;
inline constexpr std::int64_t codeTries = 3;
// Seconds before the client offers to send a new code.
inline constexpr std::int64_t codeResendSeconds = 60;

corvel::SessionInfo startSession(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                                 const std::string& recipient, const corvel::Json& payload);

// The session's payload when `code` is right; otherwise the refusal to answer. A wrong code uses up a try and an
// expired or used-up session is removed: both changes stand, since the refusal is answered, not thrown.
// A session of another purpose or, when `accountId` is given, of another account is refused with 404.
std::variant<corvel::Json, Answer> checkCode(Context& context, const std::string& sessionId, std::string_view purpose,
                                             const std::optional<std::string>& accountId, const std::string& code);

void endSession(Context& context, const std::string& sessionId);

}  // namespace loopback
