/*
 * Answers account requests: signing in, registering, restoring a password and renewing tokens.
 * Registering and restoring take two requests each: the first checks the input and keeps it in a
 * session, with the password already hashed, and the second has the session's code checked,
 * changes the account and ends the session. Sign-in, finished registration and renewal all end in
 * issueTokens, which stores hashes of the tokens and returns the tokens themselves. Other handlers
 * can turn the Authorization header into an account id through signedInAccount.
 */
#include <algorithm>
#include <cctype>

#include "Corvel/Auth/AuthTokens.h"
#include "Corvel/Auth/SessionInfo.h"
#include "server/store/BodyRecords.h"
#include "server/store/FailedTries.h"
#include "server/store/Handlers.h"
#include "server/store/Secrets.h"
#include "server/store/SessionCodes.h"
#include "server/store/TextLimits.h"

namespace loopback::handlers {
namespace {

// The account a login names: an e-mail address as it is (in lower case), a phone by its digits alone, so that
// "+7 (900) 123-45-67" and "79001234567" are one login.
std::string normalisedLogin(std::string_view login) {
    std::string normalised;
    if (login.find('@') != std::string_view::npos) {
        // The cast matters: tolower is undefined for negative values, which bytes outside ASCII
        // have where char is signed.
        for (const char c : login) normalised += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return normalised;
    }
    // Without an '@', everything but digits is dropped, so a login with no digits comes out empty.
    for (const char c : login) {
        if (std::isdigit(static_cast<unsigned char>(c))) normalised += c;
    }
    return normalised;
}

std::optional<std::string> accountByLogin(Database& db, const std::string& login) {
    // Expects a login from normalisedLogin, since the e-mail is compared in lower case. A blocked
    // account is left out, so callers cannot tell it from an unknown one.
    Statement statement(db, "SELECT id FROM accounts WHERE (login = ?1 OR lower(email) = ?1) AND blocked = 0");
    statement.bind(1, login);
    if (!statement.step()) return std::nullopt;
    return statement.text(0);
}

// The tokens of one sign-in and of every refresh after it share a family, so that a replayed refresh token can end
// them all.
Answer issueTokens(Context& context, const std::string& accountId, const std::string& family) {
    const std::string access = randomToken();
    const std::string refresh = randomToken();
    // The table gets SHA-256 hashes, so a token is found by hashing what the client sends and
    // cannot be read back from the row.
    Statement insert(context.db, "INSERT INTO tokens (hash, account_id, kind, expires, family) VALUES (?, ?, ?, ?, ?)");
    insert.bindBlob(1, sha256(access)).bind(2, accountId).bind(3, "access");
    insert.bind(4, context.now + context.accessTokenLifetime.count()).bind(5, family).run();
    // The same statement serves both rows and has to be reset before it takes the second set of
    // values.
    insert.reset();
    insert.bindBlob(1, sha256(refresh)).bind(2, accountId).bind(3, "refresh");
    insert.bind(4, context.now + context.refreshTokenLifetime.count()).bind(5, family).run();
    return Answer::json(corvel::AuthTokens{.accessToken = access, .refreshToken = refresh, .accountId = accountId}.toJson());
}

Answer issueNewSignIn(Context& context, const std::string& accountId) {
    // A fresh family starts here; renewal passes on the old one instead.
    return issueTokens(context, accountId, randomToken(16));
}

void checkPasswordDigest(const std::string& password) {
    // Checks the length alone, from 1 to 256 bytes, which bounds what goes into the key
    // derivation.
    if (password.empty() || password.size() > 256) refuse(400, "Bad request: \"password\" is not a password digest");
}

// The new password's salt and PBKDF2 hash, as a session keeps them until its code comes back.
corvel::Json newPasswordPayload(const Context& context, const std::string& digest) {
    const auto derived = context.newPasswordHash(digest);
    // Written as hex because JSON strings hold text, not raw bytes; bytesOfHex turns them back
    // when the code is confirmed. The digest itself is not put in the payload.
    return corvel::Json{{"salt", hexText(derived.salt)}, {"hash", hexText(derived.hash)}};
}

Bytes bytesOfHex(const std::string& hex) {
    Bytes bytes;
    // Takes two digits at a time: "0aff" gives the bytes 10 and 255. An odd last digit is ignored,
    // and a pair that does not start as a number makes stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace

std::optional<std::string> accountOfAccessToken(Database& db, std::string_view authorization, std::int64_t now) {
    constexpr std::string_view scheme = "Bearer ";
    // The scheme must match exactly, capital letter and space included, and something has to
    // follow it.
    if (!authorization.starts_with(scheme) || authorization.size() == scheme.size()) return std::nullopt;
    // The kind is checked so that a refresh token does not pass as an access token. A token whose
    // expiry equals `now` has already expired, and a block on the account takes effect at once,
    // whatever tokens are still stored.
    Statement statement(db,
                        "SELECT t.account_id FROM tokens t JOIN accounts a ON a.id = t.account_id "
                        "WHERE t.hash = ? AND t.kind = 'access' AND t.expires > ? AND a.blocked = 0");
    statement.bindBlob(1, sha256(authorization.substr(scheme.size()))).bind(2, now);
    if (!statement.step()) return std::nullopt;
    return statement.text(0);
}

std::string signedInAccount(Context& context) {
    auto account = accountOfAccessToken(context.db, context.request.authorization, context.now);
    // Turns "nobody" into a 401, so that callers get an id without checking for one.
    if (!account) refuse(401, "Unauthorized");
    return std::move(*account);
}

Answer authorize(Context& context) {
    const auto params = context.read(readBody<corvel::AuthorizeParams>(context.body()));
    const std::string login = normalisedLogin(params.credentials.login);
    // Failures are counted twice over: by login, against many guesses at one account, and by
    // client address, against guesses spread over many logins.
    const std::string loginKey = "sign-in:login:" + login;
    const std::string addressKey = "sign-in:address:" + context.request.clientAddress;
    if (context.firstRun()) {
        // The longer of the two waits is reported, and 0 means both are open: 30 and 120 seconds
        // give 120.
        if (const auto closed = std::max(secondsClosed(context, loginKey), secondsClosed(context, addressKey))) {
            return tooManyTries("Слишком много попыток входа. Повторите через", closed);
        }
        // Counted before the password is derived, so that guesses sent together cannot all slip in before the
        // first of them fails; a right password takes its count back.
        countFailure(context, signInsPerLogin, loginKey);
        countFailure(context, signInsPerAddress, addressKey);
    }
    const auto account = accountByLogin(context.db, login);
    // An unknown login costs the same derivation as a known one, so that the time of the answer tells nothing.
    Bytes salt(16, 0);
    // Stays empty for an unknown login; the check of `account` below then refuses before the
    // hashes are compared.
    Bytes stored;
    if (account) {
        Statement password(context.db, "SELECT password_salt, password_hash FROM accounts WHERE id = ?");
        password.bind(1, *account);
        password.step();
        salt = password.blob(0);
        stored = password.blob(1);
    }
    // Has to stay ahead of the check of `account`; the other way round an unknown login would be
    // answered without the derivation, and so sooner.
    const Bytes derived = context.passwordHash(params.credentials.password, salt);
    // Unknown login, blocked account and wrong password get one and the same answer.
    if (!account || !sameBytes(derived, stored)) return Answer::error(401, "Неверный логин или пароль");
    // A success clears the login's failures but takes back just this one try from the address;
    // otherwise signing in to one's own account would wipe out failures made from there against
    // others.
    forgetFailures(context, loginKey);
    uncountFailure(context, addressKey);
    return issueNewSignIn(context, *account);
}

Answer startRegistration(Context& context) {
    const auto params = context.read(readBody<corvel::StartRegistrationParams>(context.body()));
    const std::string login = normalisedLogin(params.login);
    // Counts the digits left after normalising: "+7 (900) 123-45-67" has 11 and passes. An e-mail
    // address keeps its '@' and is refused here whatever its length.
    if (login.size() < 10 || login.size() > 15 || login.find('@') != std::string::npos) {
        refuse(400, "Укажите номер телефона");
    }
    checkPersonNames({.firstName = params.firstName, .lastName = params.lastName, .patronymic = params.patronymic});
    checkPasswordDigest(params.password);
    Statement region(context.db, "SELECT 1 FROM regions WHERE id = ?");
    region.bind(1, params.regionId);
    if (!region.step()) refuse(404, "Нет такого региона");
    Statement taken(context.db, "SELECT 1 FROM accounts WHERE login = ?");
    taken.bind(1, login);
    if (taken.step()) refuse(409, "Этот номер уже зарегистрирован");
    // Asked before the payload is built, so that no password is derived for a session that may not
    // start.
    checkSessionMayStart(context, "registration", std::nullopt, login);
    // All that endRegistration needs to create the account; nothing is written to accounts yet. A
    // missing last name or patronymic is kept as null, which optionalText later reads as absent.
    const corvel::Json payload{{"login", login},
                               {"firstName", params.firstName},
                               {"lastName", params.lastName ? corvel::Json(*params.lastName) : corvel::Json()},
                               {"patronymic", params.patronymic ? corvel::Json(*params.patronymic) : corvel::Json()},
                               {"regionId", params.regionId},
                               {"password", newPasswordPayload(context, params.password)}};
    return Answer::json(startSession(context, "registration", std::nullopt, login, payload).toJson());
}

Answer endRegistration(Context& context) {
    const auto params = context.read(readBody<corvel::EndRegistrationParams>(context.body()));
    const auto checked = checkCode(context, params.sessionId, "registration", std::nullopt,
                                   std::to_string(params.verificationCode));
    // checkCode gives either an answer to send back as it is or the payload stored by
    // startRegistration.
    if (const auto* refusal = std::get_if<Answer>(&checked)) return *refusal;
    const auto& payload = std::get<corvel::Json>(checked);
    const std::string login = payload["login"].get<std::string>();
    // Checked again because the number may have been registered between the two requests, for
    // instance through another session.
    Statement taken(context.db, "SELECT 1 FROM accounts WHERE login = ?");
    taken.bind(1, login);
    if (taken.step()) refuse(409, "Этот номер уже зарегистрирован");
    // The prefix is four characters long, and the contract's id below relies on that when it cuts
    // it off: "acc-X" leads to "contract-X-1".
    const std::string accountId = "acc-" + randomToken(8);
    Statement insert(context.db,
                     "INSERT INTO accounts (id, login, first_name, last_name, patronymic, region_id, password_salt, "
                     "password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const auto optionalText = [&](const char* key) {
        return payload[key].is_string() ? std::optional<std::string>(payload[key].get<std::string>()) : std::nullopt;
    };
    insert.bind(1, accountId).bind(2, login).bind(3, payload["firstName"].get<std::string>());
    insert.bind(4, optionalText("lastName")).bind(5, optionalText("patronymic"));
    insert.bind(6, payload["regionId"].get<std::string>());
    // Salt and hash were derived at the start, so here they are only decoded, and the password is
    // not needed again.
    insert.bindBlob(7, bytesOfHex(payload["password"]["salt"].get<std::string>()));
    insert.bindBlob(8, bytesOfHex(payload["password"]["hash"].get<std::string>())).run();
    // Every customer buys under a contract; a new one starts with a retail contract and is its own applicant.
    const std::string contractId = "contract-" + accountId.substr(4) + "-1";
    // Account, contract and applicant are inserted in this order, as each row names the id of the
    // one before.
    Statement contract(context.db, "INSERT INTO contracts (id, account_id, title, number) VALUES (?, ?, ?, ?)");
    contract.bind(1, contractId).bind(2, accountId).bind(3, "Договор розничной покупки").bind(4, "Р-" + login).run();
    Statement applicant(context.db, "INSERT INTO applicants (id, contract_id, account_id, title) VALUES (?, ?, ?, ?)");
    applicant.bind(1, "applicant-" + contractId + "-self").bind(2, contractId).bind(3, accountId);
    applicant.bind(4, payload["firstName"].get<std::string>()).run();
    endSession(context, params.sessionId);
    // The confirmed code counts as a sign-in: the answer already carries tokens.
    return issueNewSignIn(context, accountId);
}

Answer startRestorePassword(Context& context) {
    const auto params = context.read(readBody<corvel::Credentials>(context.body()));
    // The password in these credentials is the new one, not the one being replaced.
    checkPasswordDigest(params.password);
    const std::string login = normalisedLogin(params.login);
    const auto account = accountByLogin(context.db, login);
    if (!account) refuse(404, "Учётная запись не найдена");
    checkSessionMayStart(context, "restore", *account, login);
    // The new hash waits in the session, so the old password stays valid until the code is
    // confirmed.
    const corvel::Json payload{{"password", newPasswordPayload(context, params.password)}};
    return Answer::json(startSession(context, "restore", *account, login, payload).toJson());
}

Answer endRestorePassword(Context& context) {
    const auto params = context.read(readBody<corvel::EndRestorePasswordParams>(context.body()));
    const auto checked =
        checkCode(context, params.sessionId, "restore", std::nullopt, std::to_string(params.verificationCode));
    if (const auto* refusal = std::get_if<Answer>(&checked)) return *refusal;
    const auto& payload = std::get<corvel::Json>(checked);
    // The client sends only a session id and a code, so the account to change is taken from the
    // session's row. It has to be read before endSession.
    Statement owner(context.db, "SELECT account_id FROM sessions WHERE id = ?");
    owner.bind(1, params.sessionId);
    owner.step();
    const std::string accountId = owner.text(0);
    Statement update(context.db, "UPDATE accounts SET password_salt = ?, password_hash = ? WHERE id = ?");
    update.bindBlob(1, bytesOfHex(payload["password"]["salt"].get<std::string>()));
    update.bindBlob(2, bytesOfHex(payload["password"]["hash"].get<std::string>())).bind(3, accountId).run();
    // A new password ends every session signed in with the old one.
    Statement revoke(context.db, "DELETE FROM tokens WHERE account_id = ?");
    revoke.bind(1, accountId).run();
    endSession(context, params.sessionId);
    // No tokens are handed out here, unlike after registration: the customer signs in with the new
    // password.
    return Answer::json(nullptr);
}

Answer updateAccessTokens(Context& context) {
    const auto params = context.read(readBody<corvel::UpdateAccessTokensParams>(context.body()));
    const Bytes hash = sha256(params.refreshToken);
    // Used tokens are looked up too, so that a replay can be told from a token that is unknown or
    // expired; the latter gets a 401 and changes nothing.
    Statement found(context.db,
                    "SELECT t.account_id, t.kind, t.family FROM tokens t JOIN accounts a ON a.id = t.account_id "
                    "WHERE t.hash = ? AND t.kind IN ('refresh', 'used refresh') AND t.expires > ? AND a.blocked = 0");
    found.bindBlob(1, hash).bind(2, context.now);
    if (!found.step()) refuse(401, "Сессия истекла, войдите снова");
    const std::string accountId = found.text(0);
    const std::string family = found.text(2);
    if (found.text(1) != "refresh") {
        // A refresh token works once: one that comes back was copied, and whether the thief or the customer sent
        // it first, the sign-in it belongs to is no longer the customer's alone. Answered, not thrown, so that the
        // revocation stands.
        Statement revoke(context.db, "DELETE FROM tokens WHERE family = ?");
        // Example: R1 was exchanged for R2, then R1 comes again. The whole family goes, R2 and its
        // access token included, while the account's other sign-ins keep theirs.
        revoke.bind(1, family).run();
        return Answer::error(401, "Сессия истекла, войдите снова");
    }
    // Kept until it would have expired, to recognise it when it comes back.
    Statement used(context.db, "UPDATE tokens SET kind = 'used refresh' WHERE hash = ?");
    used.bindBlob(1, hash).run();
    // Clears the account's expired tokens of every kind. `<=` is the exact opposite of the
    // lookup's `expires > now`, so no token that still works is removed.
    Statement expired(context.db, "DELETE FROM tokens WHERE account_id = ? AND expires <= ?");
    expired.bind(1, accountId).bind(2, context.now).run();
    // Both tokens are new and their lifetimes run from now, but the family stays, so a later
    // replay still reaches them.
    return issueTokens(context, accountId, family);
}

}  // namespace loopback::handlers
