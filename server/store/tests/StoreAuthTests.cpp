/*
 * Tests signing in, token refresh, registration, password restore, e-mail change and blocking
 * through a real client against a running store server. Confirmation codes are read back from the
 * store's outbox, and the test clock is moved by hand to let tokens and codes expire. Calls that
 * should fail go through statusOf, which gives the HTTP status, or 0 for a call that succeeded.
 */
#include "server/store/SessionCodes.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

using namespace std::chrono_literals;

// Adds no sign-in of its own, since several tests begin signed out or sign in more than once.
class StoreAuthTest : public StoreServerTest {};

// The phone is typed with spaces, brackets and dashes, yet the account answers with the plain form
// in demoPhone, so the login is normalised before it is looked up.
TEST_F(StoreAuthTest, TheDemoAccountSignsInWithItsPhoneInAnyFormAndReadsItsData) {
    const auto tokens = signInAs(client, "+7 (900) 123-45-67");
    EXPECT_EQ(tokens.accountId, std::string(demoAccountId));
    const auto account = await(client.account.getAccountData("RU"));
    EXPECT_EQ(account.login, demoPhone);
    EXPECT_EQ(account.firstName, "Иван");
    ASSERT_TRUE(account.region);
    EXPECT_EQ(account.region->id, "reg-msk");
}

// Both failures give the same 401, so the answer does not tell whether a login exists. The last
// line shows that the account's e-mail works as a login too.
TEST_F(StoreAuthTest, AWrongPasswordOrUnknownLoginIsRefusedAlike) {
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(demoPhone), "wrong"))), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn("79990000000"))), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn("demo@vedra.example"))), 0);
}

TEST_F(StoreAuthTest, AccessTokensExpireAndTheRefreshRotatesBothTokensOnce) {
    const auto first = signInAs(client);
    EXPECT_EQ(statusOf(client.account.getContracts()), 0);
    // One second past the lifetime, so the token is expired whichever way the exact boundary is
    // treated.
    clock->setCurrentDate(clock->currentDate() + accessLifetime + 1s);
    EXPECT_EQ(statusOf(client.account.getContracts()), 401);

    // The refresh is made while the access token is already expired, which is when an app needs
    // it.
    const auto second = await(client.auth.updateAccessTokens({.refreshToken = first.refreshToken}));
    EXPECT_NE(second.accessToken, first.accessToken);
    EXPECT_NE(second.refreshToken, first.refreshToken);
    // The client sends whatever tokens->token holds, so the test has to put the new access token
    // there itself.
    client.tokens->token = second.accessToken;
    EXPECT_EQ(statusOf(client.account.getContracts()), 0);
    // The second refresh token must work in its turn, so a sign-in can be prolonged again and
    // again.
    const auto third = await(client.auth.updateAccessTokens({.refreshToken = second.refreshToken}));
    client.tokens->token = third.accessToken;
    EXPECT_EQ(statusOf(client.account.getContracts()), 0);
}

// Both clients sign in to the same account, which shows that the replay ends one sign-in and not
// the whole account's.
TEST_F(StoreAuthTest, AReplayedRefreshTokenEndsItsWholeSignInAndNoOther) {
    LoopbackClient other(*server);
    signInAs(other);
    const auto first = signInAs(client);
    const auto second = await(client.auth.updateAccessTokens({.refreshToken = first.refreshToken}));

    // A used refresh token came back: whoever holds it, the sign-in it belongs to can no longer be trusted.
    EXPECT_EQ(statusOf(client.auth.updateAccessTokens({.refreshToken = first.refreshToken})), 401);
    // This token was never used. It is refused only because the replay above ended the sign-in it
    // came from, and the access token checked next goes the same way.
    EXPECT_EQ(statusOf(client.auth.updateAccessTokens({.refreshToken = second.refreshToken})), 401);
    client.tokens->token = second.accessToken;
    EXPECT_EQ(statusOf(client.account.getContracts()), 401);
    EXPECT_EQ(statusOf(other.account.getContracts()), 0) << "another sign-in of the account stays";
}

TEST_F(StoreAuthTest, ForgedAndMissingTokensAreRefused) {
    signInAs(client);
    // Copied before the loop, which overwrites the client's token on each pass.
    const std::string real = *client.tokens->token;
    // In turn: no token at all, a very short one, a random one the store never issued, and a real
    // one with a character added, which must not pass for its beginning.
    for (const std::string& forged : {std::string(), std::string("x"), randomToken(), real + "0"}) {
        SCOPED_TRACE(forged);
        client.tokens->token = forged.empty() ? std::nullopt : std::optional<std::string>(forged);
        EXPECT_EQ(statusOf(client.cart.getCart()), 401);
    }
}

TEST_F(StoreAuthTest, RegistrationTakesTheCodeFromTheOutboxAndSignsTheNewCustomerIn) {
    const corvel::StartRegistrationParams params{.login = "+7 911 000-11-22",
                                                 .firstName = "Олег",
                                                 .lastName = "Новиков",
                                                 .patronymic = std::nullopt,
                                                 .password = passwordDigest("Secret-123"),
                                                 .regionId = "reg-spb",
                                                 .device = {}};
    const auto session = await(client.auth.startRegistration(params));
    EXPECT_GT(session.ttl, 0);
    // The outbox files the code under the normalised number, not under the login as it was typed
    // above.
    const std::string code = server->store()->lastCode("79110001122");
    ASSERT_EQ(code.size(), 4u);
    // The code travels as a number here, so leading zeros are lost on the way: "0042" is sent as
    // 42.
    const auto tokens =
        await(client.auth.endRegistration({.sessionId = session.sessionId, .verificationCode = std::stoll(code)}));
    client.tokens->token = tokens.accessToken;
    EXPECT_EQ(await(client.account.getAccountData("RU")).firstName, "Олег");
    EXPECT_EQ(await(client.account.getContracts()).items.size(), 1u);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn("79110001122", "Secret-123"))), 0);
    // The code works once, and the number is now taken.
    EXPECT_EQ(statusOf(client.auth.endRegistration({.sessionId = session.sessionId, .verificationCode = std::stoll(code)})),
              404);
    // The same parameters were accepted at the start of the test, so the 409 comes from the
    // account that now holds the number.
    EXPECT_EQ(statusOf(client.auth.startRegistration(params)), 409);
}

TEST_F(StoreAuthTest, ACodeAllowsAFewTriesAndExpires) {
    // Gives a code sure to be wrong: 9999, or 1111 when the real code happens to be 9999.
    const auto wrongCode = [](const std::string& code) { return code == "9999" ? 1111 : 9999; };
    auto session = await(client.auth.startRestorePassword({.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")}));
    std::string code = server->store()->lastCode(demoPhone);
    EXPECT_EQ(statusOf(client.auth.endRestorePassword({.sessionId = session.sessionId, .verificationCode = wrongCode(code)})), 400);
    EXPECT_EQ(statusOf(client.auth.endRestorePassword({.sessionId = session.sessionId, .verificationCode = wrongCode(code)})), 400);
    // The first two wrong tries answer 400 and the third 410, which closes the session.
    EXPECT_EQ(statusOf(client.auth.endRestorePassword({.sessionId = session.sessionId, .verificationCode = wrongCode(code)})), 410);
    // Used up: even the right code no longer works, and is told so.
    EXPECT_EQ(statusOf(client.auth.endRestorePassword({.sessionId = session.sessionId, .verificationCode = std::stoll(code)})), 410);

    // A new code for the same phone is given only after the resend pause, so the clock moves on by
    // that much first.
    clock->setCurrentDate(clock->currentDate() + std::chrono::seconds(codeResendSeconds));
    session = await(client.auth.startRestorePassword({.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")}));
    code = server->store()->lastCode(demoPhone);
    // No try has been spent on this second code, so the 410 that follows can only come from its
    // age.
    clock->setCurrentDate(clock->currentDate() + 6min);
    EXPECT_EQ(statusOf(client.auth.endRestorePassword({.sessionId = session.sessionId, .verificationCode = std::stoll(code)})), 410);
    // The new password was named at the start of both restores, but neither was finished, so the
    // old one still signs in.
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(demoPhone)))), 0);
}

TEST_F(StoreAuthTest, ARestoredPasswordReplacesTheOldOneAndEndsItsSessions) {
    signInAs(client);
    const auto session =
        await(client.auth.startRestorePassword({.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")}));
    await(client.auth.endRestorePassword(
        {.sessionId = session.sessionId, .verificationCode = std::stoll(server->store()->lastCode(demoPhone))}));
    // The client still holds the access token from before the restore, and that token must no
    // longer work.
    EXPECT_EQ(statusOf(client.account.getContracts()), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(demoPhone)))), 401);
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(demoPhone), "New-pass-1"))), 0);
}

TEST_F(StoreAuthTest, TheEmailChangesOnlyWithTheCodeSentToTheNewAddress) {
    signInAs(client);
    const auto session = await(client.account.startChangingAccountEmail({.newEmail = "ivan@new.example"}));
    const std::string code = server->store()->lastCode("ivan@new.example");
    // One wrong try does not close the session: the right code is accepted straight after. This
    // call takes the code as text, so leading zeros survive.
    EXPECT_EQ(statusOf(client.account.endChangingAccountEmail({.sessionId = session.sessionId, .verificationCode = "0000"})), 400);
    await(client.account.endChangingAccountEmail({.sessionId = session.sessionId, .verificationCode = code}));
    EXPECT_EQ(await(client.account.getAccountData("RU")).email, "ivan@new.example");
    // Two different refusals: 409 for an address another account already has, 400 for text that is
    // no address.
    EXPECT_EQ(statusOf(client.account.startChangingAccountEmail({.newEmail = "second@vedra.example"})), 409);
    EXPECT_EQ(statusOf(client.account.startChangingAccountEmail({.newEmail = "no address"})), 400);
}

TEST_F(StoreAuthTest, CodesGoToAnOutboxFileOnlyItsOwnerMayRead) {
    await(client.auth.startRestorePassword({.login = std::string(demoPhone), .password = passwordDigest("New-pass-1")}));
    const auto status = std::filesystem::status(server->store()->outboxPath());
    // The mask leaves just the nine read, write and execute bits, which must be exactly read and
    // write for the owner: mode 0600.
    EXPECT_EQ(status.permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // An assertion and not an expectation, because the next line reads the first entry.
    ASSERT_EQ(server->store()->outbox().size(), 1u);
    EXPECT_EQ(server->store()->outbox()[0].recipient, demoPhone);
}

TEST_F(StoreAuthTest, ABlockedAccountLosesItsSessionsAndCannotSignIn) {
    signInAs(client);
    await(client.account.blockAccount());
    EXPECT_EQ(statusOf(client.account.getContracts()), 401);
    // The password is the right one, yet the answer is the same 401 a wrong password gets.
    EXPECT_EQ(statusOf(client.auth.authorize(signIn(std::string(demoPhone)))), 401);
}

}  // namespace
}  // namespace loopback::testing
