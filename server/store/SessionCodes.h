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
// `recipient` comes back. Codes are kept keyed with the server's secret, expire after a few minutes and allow a
// few tries. A session belongs to its account, or to its recipient when there is no account yet; a new session
// of the same purpose ends the older one, and waits until the older one is `codeResendSeconds` old. Wrong codes
// are also counted across sessions, per account and per recipient (codesPerAccount): past a few, the account
// and the recipient wait before the next code or try.
inline constexpr std::int64_t codeLifetimeSeconds = 5 * 60;
inline constexpr std::int64_t codeTries = 3;
// Seconds before the client offers to send a new code, and before the server sends one.
inline constexpr std::int64_t codeResendSeconds = 60;

// Refuses with 429 when no session of `purpose` may start for the account or recipient now; startSession() asks
// the same, so a handler only asks first when it has slow work to do before starting.
void checkSessionMayStart(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                          const std::string& recipient);

corvel::SessionInfo startSession(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                                 const std::string& recipient, const corvel::Json& payload);

// The session's payload when `code` is right; otherwise the refusal to answer. A wrong code uses up a try of the
// session and counts against its account and recipient: those changes stand, since the refusal is answered, not
// thrown. Once its tries are used up, every code is refused with 410 and when a new code may be asked for, until
// the session expires. A session of another purpose or, when `accountId` is given, of another account is refused
// with 404.
std::variant<corvel::Json, Answer> checkCode(Context& context, const std::string& sessionId, std::string_view purpose,
                                             const std::optional<std::string>& accountId, const std::string& code);

void endSession(Context& context, const std::string& sessionId);

}  // namespace loopback
