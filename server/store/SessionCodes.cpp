#include "server/store/SessionCodes.h"

#include "server/store/Secrets.h"

namespace loopback {

corvel::SessionInfo startSession(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                                 const std::string& recipient, const corvel::Json& payload) {
    std::string code = randomDigits(4);
    // The client sends some codes back as numbers: a leading zero would not survive.
    if (code.front() == '0') code.front() = '1';
    const std::string sessionId = randomToken(16);
    Statement insert(context.db,
                     "INSERT INTO sessions (id, purpose, account_id, payload, code_hash, expires, tries_left) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, sessionId).bind(2, purpose).bind(3, accountId).bind(4, corvel::jsonText(payload));
    insert.bindBlob(5, sha256(sessionId + ":" + code)).bind(6, context.now + codeLifetimeSeconds).bind(7, codeTries);
    insert.run();
    Statement stale(context.db, "DELETE FROM sessions WHERE expires <= ?");
    stale.bind(1, context.now).run();
    context.deliver(recipient, std::string(purpose), code);
    return {.sessionId = sessionId, .message = "Код отправлен", .ttl = codeResendSeconds};
}

std::variant<corvel::Json, Answer> checkCode(Context& context, const std::string& sessionId, std::string_view purpose,
                                             const std::optional<std::string>& accountId, const std::string& code) {
    Statement session(context.db,
                      "SELECT payload, code_hash, expires, tries_left, account_id FROM sessions WHERE id = ? AND purpose = ?");
    session.bind(1, sessionId).bind(2, purpose);
    if (!session.step() || (accountId && session.optionalText(4) != accountId)) {
        refuse(404, "Сессия подтверждения не найдена");
    }
    if (session.integer(2) <= context.now) {
        endSession(context, sessionId);
        return Answer::error(410, "Срок действия кода истёк, запросите новый");
    }
    if (!sameBytes(sha256(sessionId + ":" + code), session.blob(1))) {
        const std::int64_t left = session.integer(3) - 1;
        if (left <= 0) {
            endSession(context, sessionId);
            return Answer::error(410, "Попытки исчерпаны, запросите новый код");
        }
        Statement tried(context.db, "UPDATE sessions SET tries_left = ? WHERE id = ?");
        tried.bind(1, left).bind(2, sessionId).run();
        return Answer::error(400, "Неверный код");
    }
    return corvel::parseJson(session.text(0)).value_or(corvel::Json::object());
}

void endSession(Context& context, const std::string& sessionId) {
    Statement remove(context.db, "DELETE FROM sessions WHERE id = ?");
    remove.bind(1, sessionId).run();
}

}  // namespace loopback
