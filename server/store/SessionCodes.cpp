/*
 * Starts and checks confirmations by one-time code, kept as rows of the sessions table.
 * startSession stores a payload with a keyed hash of a random code and hands the plain code to
 * context.deliver; checkCode later compares a returned code with that hash and gives the payload
 * back. Two limits work side by side: tries_left in the session's row, and the failure counts
 * under the recipient and account keys, which carry over from one session to the next. A right
 * code leaves the session in place, so ending it with endSession is up to the caller.
 */
#include "server/store/SessionCodes.h"

#include <algorithm>
#include <vector>

#include "server/store/FailedTries.h"
#include "server/store/Secrets.h"

namespace loopback {
namespace {

constexpr std::string_view tooManyCodes = "Слишком много неверных кодов. Повторите через";

// The prefix keeps an account id and a recipient with the same text apart: "account:7" and
// "recipient:7" are two subjects, each with its own session and resend wait.
std::string subjectOf(const std::optional<std::string>& accountId, const std::string& recipient) {
    return accountId ? "account:" + *accountId : "recipient:" + recipient;
}

// Wrong codes are counted under both, so that neither another login of the account nor another account asking
// for codes to the same address brings new tries.
std::vector<std::string> triesKeys(const std::optional<std::string>& accountId, const std::string& recipient) {
    std::vector<std::string> keys{"code:recipient:" + recipient};
    if (accountId) keys.push_back("code:account:" + *accountId);
    return keys;
}

// The longest wait among the keys, so one closed key is enough to hold up the rest. The result is
// 0 when none is closed, which lets callers use it as a condition.
std::int64_t longestClosed(Context& context, const std::vector<std::string>& keys) {
    std::int64_t seconds = 0;
    for (const auto& key : keys) seconds = std::max(seconds, secondsClosed(context, key));
    return seconds;
}

// The refusal of every code for a session whose tries are used up, with the wait for a new code while there is one.
Answer triesUsedUp(Context& context, std::int64_t created, const std::vector<std::string>& keys) {
    constexpr std::string_view text = "Попытки исчерпаны, запросите новый код";
    // The later of two moments decides. With a session created at 1000 and the time now 1020, the
    // resend wait is 40 seconds; if a key is closed for 300 more, the answer says 300. At 1060
    // with no key closed the wait is 0, and the answer goes out without a Retry-After header.
    const std::int64_t wait = std::max(created + codeResendSeconds - context.now, longestClosed(context, keys));
    if (wait <= 0) return Answer::error(410, std::string(text));
    Answer answer = Answer::error(410, std::string(text) + " через " + waitText(wait));
    answer.headers.emplace_back("Retry-After", std::to_string(wait));
    return answer;
}

// The session id is part of the hashed text, so the same four digits give different hashes in
// different sessions. startSession and checkCode must both build the text here, or no code would
// match.
Bytes codeHash(const Context& context, const std::string& sessionId, const std::string& code) {
    return hmacSha256(context.codeKey, sessionId + ":" + code);
}

}  // namespace

void checkSessionMayStart(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                          const std::string& recipient) {
    if (const auto closed = longestClosed(context, triesKeys(accountId, recipient))) {
        refuseTooManyTries(tooManyCodes, closed);
    }
    Statement latest(context.db, "SELECT max(created) FROM sessions WHERE purpose = ? AND subject = ?");
    latest.bind(1, purpose).bind(2, subjectOf(accountId, recipient));
    // max() yields one row even when no session matches, holding NULL, hence the isNull test. A
    // session created at 1000 refuses a new one at 1030 with 30 seconds to wait; at 1060 a new one
    // may start.
    if (latest.step() && !latest.isNull(0) && latest.integer(0) + codeResendSeconds > context.now) {
        refuseTooManyTries("Новый код можно запросить через", latest.integer(0) + codeResendSeconds - context.now);
    }
}

corvel::SessionInfo startSession(Context& context, std::string_view purpose, const std::optional<std::string>& accountId,
                                 const std::string& recipient, const corvel::Json& payload) {
    checkSessionMayStart(context, purpose, accountId, recipient);
    const std::string subject = subjectOf(accountId, recipient);
    // Runs after the check above, which reads the creation time from these same rows. Removing
    // them first leaves one live code for each purpose and subject.
    Statement older(context.db, "DELETE FROM sessions WHERE purpose = ? AND subject = ?");
    older.bind(1, purpose).bind(2, subject).run();

    std::string code = randomDigits(4);
    // The client sends some codes back as numbers: a leading zero would not survive.
    if (code.front() == '0') code.front() = '1';
    const std::string sessionId = randomToken(16);
    Statement insert(context.db,
                     "INSERT INTO sessions (id, purpose, account_id, payload, code_hash, expires, tries_left, subject, "
                     "recipient, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, sessionId).bind(2, purpose).bind(3, accountId).bind(4, corvel::jsonText(payload));
    insert.bindBlob(5, codeHash(context, sessionId, code)).bind(6, context.now + codeLifetimeSeconds);
    insert.bind(7, codeTries).bind(8, subject).bind(9, recipient).bind(10, context.now).run();
    // Uses the same boundary as checkCode, where a session is over once expires equals now. The
    // row just inserted lies codeLifetimeSeconds ahead and is not touched.
    Statement stale(context.db, "DELETE FROM sessions WHERE expires <= ?");
    stale.bind(1, context.now).run();
    context.deliver(recipient, std::string(purpose), code);
    // The ttl is the wait before a new code may be asked for, 60 seconds, not the 300 seconds the
    // code stays valid.
    return {.sessionId = sessionId, .message = "Код отправлен", .ttl = codeResendSeconds};
}

std::variant<corvel::Json, Answer> checkCode(Context& context, const std::string& sessionId, std::string_view purpose,
                                             const std::optional<std::string>& accountId, const std::string& code) {
    Statement session(context.db,
                      "SELECT payload, code_hash, expires, tries_left, account_id, recipient, created FROM sessions "
                      "WHERE id = ? AND purpose = ?");
    session.bind(1, sessionId).bind(2, purpose);
    const bool found = session.step();
    const std::optional<std::string> owner = found ? session.optionalText(4) : std::nullopt;
    // One answer covers an unknown id, another purpose and another account, so the reply does not
    // tell them apart. A session without an account also fails here when accountId is given, since
    // an empty optional differs from a set one.
    if (!found || (accountId && owner != accountId)) refuse(404, "Сессия подтверждения не найдена");
    const std::string payload = session.text(0);
    const Bytes storedHash = session.blob(1);
    const std::int64_t expires = session.integer(2);
    const std::int64_t triesLeft = session.integer(3);
    const std::int64_t created = session.integer(6);
    // The keys come from the session's stored owner, not from accountId, so a wrong code counts
    // against the account even when the caller passes none.
    const auto keys = triesKeys(owner, session.text(5));

    if (expires <= context.now) {
        endSession(context, sessionId);
        return Answer::error(410, "Срок действия кода истёк, запросите новый");
    }
    // A session whose tries are used up stays until it expires, to hold the time of the next code and say so.
    if (triesLeft <= 0) return triesUsedUp(context, created, keys);
    if (const auto closed = longestClosed(context, keys)) return tooManyTries(tooManyCodes, closed);
    if (!sameBytes(codeHash(context, sessionId, code), storedHash)) {
        // The failure is counted before the answer is chosen, so the wait in triesUsedUp can take
        // it into account. Starting from 3 tries, the first two wrong codes get 400 and leave 2
        // and 1; the third leaves 0 and gets 410.
        for (const auto& key : keys) countFailure(context, codesPerAccount, key);
        Statement tried(context.db, "UPDATE sessions SET tries_left = ? WHERE id = ?");
        tried.bind(1, triesLeft - 1).bind(2, sessionId).run();
        if (triesLeft <= 1) return triesUsedUp(context, created, keys);
        return Answer::error(400, "Неверный код");
    }
    for (const auto& key : keys) forgetFailures(context, key);
    // A payload that does not parse becomes an empty object, so callers must cope with absent
    // fields.
    return corvel::parseJson(payload).value_or(corvel::Json::object());
}

void endSession(Context& context, const std::string& sessionId) {
    Statement remove(context.db, "DELETE FROM sessions WHERE id = ?");
    remove.bind(1, sessionId).run();
}

}  // namespace loopback
