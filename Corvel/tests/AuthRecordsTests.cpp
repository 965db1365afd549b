/*
 * Checks the records and request bodies used for signing in, registering, refreshing tokens and
 * confirming codes. Tokens and session details are read from JSON through tables of cases, and the
 * tokens are also followed through a stored text and back. The request structs are only encoded,
 * and their key names, their omitted optional values and the JSON kind of the confirmation codes
 * are compared with the expected bodies.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIParams/Account/EndChangingAccountEmailParams.h"
#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/Auth/AuthTokens.h"
#include "Corvel/Auth/AuthorizeParams.h"
#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/DeviceParameters.h"
#include "Corvel/Auth/EndRegistrationParams.h"
#include "Corvel/Auth/EndRestorePasswordParams.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "Corvel/Auth/UpdateAccessTokensParams.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// Both tokens are required strings. The account id is optional, so a missing key and a null give
// the same record and the same writing, but the number 42 is an error and is not turned into "42".
// Members that the record does not know, such as expiresIn, are dropped.
TEST(AuthTokensTest, Readings) {
    expectReadings<AuthTokens>({
        reads("with account", R"({"accessToken":"a","refreshToken":"r","accountId":"42"})",
              R"({"accessToken":"a","refreshToken":"r","accountId":"42"})"),
        reads("without account", R"({"accessToken":"a","refreshToken":"r"})",
              R"({"accessToken":"a","refreshToken":"r"})"),
        reads("null account", R"({"accessToken":"a","refreshToken":"r","accountId":null})",
              R"({"accessToken":"a","refreshToken":"r"})"),
        reads("unknown members are not kept", R"({"accessToken":"a","refreshToken":"r","expiresIn":3600})",
              R"({"accessToken":"a","refreshToken":"r"})"),
        failsAt("numeric account", R"({"accessToken":"a","refreshToken":"r","accountId":42})", "accountId"),
        failsAt("no refresh token", R"({"accessToken":"a","accountId":"42"})", "refreshToken"),
        failsAt("null access token", R"({"accessToken":null,"refreshToken":"r"})", "accessToken"),
    });
}

// Follows the tokens from an answer to the stored text and back: read, write, compare the text,
// read again, compare the fields.
TEST(AuthTokensTest, StoredTextHoldsOnlyTheTokensAndReadsBack) {
    struct Case {
        const char* name;
        const char* answer;
        const char* stored;
    };
    // The second answer lists its keys in another order than the expected text, so the case also
    // shows that reading goes by key and not by position.
    const Case cases[] = {
        {"without account", R"({"accessToken":"a.b.c","refreshToken":"r-1"})",
         R"({"accessToken":"a.b.c","refreshToken":"r-1"})"},
        {"with account", R"({"refreshToken":"r-1","accountId":"42","accessToken":"a.b.c"})",
         R"({"accessToken":"a.b.c","accountId":"42","refreshToken":"r-1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tokens = recordFromJsonText<AuthTokens>(c.answer);
        // The tokens are dereferenced next, so a failed read has to end the test here.
        ASSERT_TRUE(tokens);
        const std::string stored = toJsonText(*tokens);
        EXPECT_EQ(json(stored), json(c.stored));
        // The stored text must be compact. Searching the whole text for a blank or a line break
        // works only because none of the values in the table contains one.
        EXPECT_EQ(stored.find_first_of(" \n"), std::string::npos);
        // An absent account must leave no key behind, not a null under it. The token values must
        // not contain this word either, or the search would find it there.
        EXPECT_EQ(stored.find("null"), std::string::npos);
        const auto back = recordFromJsonText<AuthTokens>(stored);
        ASSERT_TRUE(back);
        // The fields are compared singly, so a failure names the one that changed on the way
        // through the text.
        EXPECT_EQ(back->accessToken, tokens->accessToken);
        EXPECT_EQ(back->refreshToken, tokens->refreshToken);
        EXPECT_EQ(back->accountId, tokens->accountId);
    }
    // One token alone is not enough: without the refresh token no record is returned, not a
    // half-filled one.
    EXPECT_FALSE(recordFromJsonText<AuthTokens>(R"({"accessToken":"a"})"));
    EXPECT_FALSE(recordFromJsonText<AuthTokens>("not json"));
}

// All three members are required. The ttl must be a whole JSON number, so 59.5 is refused and not
// rounded, and "60" is refused and not parsed.
TEST(SessionInfoTest, Readings) {
    expectReadings<SessionInfo>({
        reads("whole", R"({"sessionId":"s1","message":"Код отправлен","ttl":60})",
              R"({"sessionId":"s1","message":"Код отправлен","ttl":60})"),
        failsAt("ttl as text", R"({"sessionId":"s1","message":"m","ttl":"60"})", "ttl"),
        failsAt("ttl with a fraction", R"({"sessionId":"s1","message":"m","ttl":59.5})", "ttl"),
        failsAt("no message", R"({"sessionId":"s1","ttl":60})", "message"),
        failsAt("no session", R"({"message":"m","ttl":60})", "sessionId"),
    });
    expectRoundTrip<SessionInfo>(R"({"sessionId":"s1","message":"Код отправлен","ttl":60})");
}

// Shared by the sign-in and registration cases below. Its push token is absent, so none of the
// expected bodies built from it may have a pushToken key; the case with a push token builds its
// own device.
const DeviceParameters device{
    .appInstanceId = "1.4(12)", .pushToken = std::nullopt, .platform = "IOS", .model = "iPhone 15"};

// The cases encode each struct and compare it with the whole expected body, so a misspelt key, an
// extra member or a null for an absent value makes a case fail.
TEST(AuthBodyTest, EncodingsUseTheFieldNamesAndLeaveAbsentValuesOut) {
    struct Case {
        const char* name;
        Json encoded;
        const char* expected;
    };
    // Some raw strings use the delimiter j because the text 1.4(12) is followed by a quote. In a
    // plain raw string that bracket and quote would end the literal early, so a new case with such
    // a value needs the delimiter too.
    const Case cases[] = {
        {"credentials", Credentials{.login = "user@example.com", .password = "digest"}.encode(),
         R"({"login":"user@example.com","password":"digest"})"},
        {"device without push token", device.encode(),
         R"j({"appInstanceId":"1.4(12)","platform":"IOS","model":"iPhone 15"})j"},
        {"device without model",
         DeviceParameters{.appInstanceId = "1.4(12)", .pushToken = "p", .platform = "IOS", .model = std::nullopt}
             .encode(),
         R"j({"appInstanceId":"1.4(12)","pushToken":"p","platform":"IOS"})j"},
        {"sign-in", AuthorizeParams{.credentials = {.login = "u", .password = "d"}, .device = device}.encode(),
         R"({"credentials":{"login":"u","password":"d"},)"
         R"j("device":{"appInstanceId":"1.4(12)","platform":"IOS","model":"iPhone 15"}})j"},
        {"token refresh", UpdateAccessTokensParams{.refreshToken = "r-1"}.encode(), R"({"refreshToken":"r-1"})"},
        {"registration without last name and patronymic",
         StartRegistrationParams{.login = "u",
                                 .firstName = "Иван",
                                 .lastName = std::nullopt,
                                 .patronymic = std::nullopt,
                                 .password = "d",
                                 .regionId = "77",
                                 .device = device}
             .encode(),
         R"({"login":"u","firstName":"Иван","password":"d","regionId":"77",)"
         R"j("device":{"appInstanceId":"1.4(12)","platform":"IOS","model":"iPhone 15"}})j"},
        {"registration with every name",
         StartRegistrationParams{.login = "u",
                                 .firstName = "Иван",
                                 .lastName = "Петров",
                                 .patronymic = "Сергеевич",
                                 .password = "d",
                                 .regionId = "77",
                                 .device = device}
             .encode(),
         R"({"login":"u","firstName":"Иван","lastName":"Петров","patronymic":"Сергеевич","password":"d",)"
         R"j("regionId":"77","device":{"appInstanceId":"1.4(12)","platform":"IOS","model":"iPhone 15"}})j"},
        {"registration code is a number", EndRegistrationParams{.sessionId = "s1", .verificationCode = 1234}.encode(),
         R"({"sessionId":"s1","verificationCode":1234})"},
        {"restore code is a number", EndRestorePasswordParams{.sessionId = "s1", .verificationCode = 12}.encode(),
         R"({"sessionId":"s1","verificationCode":12})"},
        {"new e-mail", StartChangingAccountEmailParams{.newEmail = "new@example.com"}.encode(),
         R"({"newEmail":"new@example.com"})"},
        {"e-mail code is text with its leading zero",
         EndChangingAccountEmailParams{.sessionId = "s1", .verificationCode = "0123"}.encode(),
         R"({"sessionId":"s1","verificationCode":"0123"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison goes through the text of the body, so what is checked is what a receiver
        // would parse.
        EXPECT_EQ(json(jsonText(c.encoded)), json(c.expected));
    }
}

// The two confirmations differ in kind under the same key: registration sends the number 1234 and
// the e-mail change sends the text "1234". The kind matters for codes that begin with a zero:
// "0123" survives as text, while an integer would become 123.
TEST(AuthBodyTest, ConfirmationCodesKeepTheirJsonKinds) {
    const Json registration = EndRegistrationParams{.sessionId = "s1", .verificationCode = 1234}.encode();
    const Json email = EndChangingAccountEmailParams{.sessionId = "s1", .verificationCode = "1234"}.encode();
    // The kind is asked of the encoded value directly, so a number written as text would fail
    // here.
    EXPECT_TRUE(registration["verificationCode"].is_number_integer());
    EXPECT_TRUE(email["verificationCode"].is_string());
    // This one compares the exact text, so it also fixes the order of the members and the absence
    // of spaces.
    EXPECT_EQ(jsonText(email), R"({"sessionId":"s1","verificationCode":"1234"})");
}

}  // namespace
}  // namespace corvel
