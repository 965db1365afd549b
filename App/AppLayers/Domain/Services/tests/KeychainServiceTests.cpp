/*
 * Checks how the sign-in tokens are kept as one JSON text under a single keychain key, and how a
 * missing or unreadable text is handled. Most tests use a keychain in memory and look at the raw
 * text beside what the service returns. The last one builds the keychain that writes to a file,
 * and checks its names, the file's permissions and that storing tokens logs nothing.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "platform/core/Log.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Bundle.h"

namespace {

corvel::AuthTokens tokens(std::string access, std::string refresh) {
    return {.accessToken = std::move(access), .refreshToken = std::move(refresh), .accountId = "acc-1"};
}

class KeychainServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<kits::InMemoryKeychain> storage = std::make_shared<kits::InMemoryKeychain>();
    std::shared_ptr<KeychainService> service = KeychainService::create({.storage = storage});
};

TEST_F(KeychainServiceTest, NothingStoredReadsAsNone) {
    EXPECT_FALSE(service->authTokens());
}

TEST_F(KeychainServiceTest, StoresCompactJsonAndReadsItBack) {
    service->setAuthTokens(tokens("a1", "r1"));
    service->setAuthTokens(tokens("a2", "r2"));
    // The second call replaced the first, and the exact text fixes the stored format: no spaces,
    // and keys in alphabetical order.
    EXPECT_EQ(storage->get("authToken"), R"({"accessToken":"a2","accountId":"acc-1","refreshToken":"r2"})");
    const auto read = service->authTokens();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->accessToken, "a2");
    EXPECT_EQ(read->refreshToken, "r2");
    EXPECT_EQ(read->accountId, "acc-1");

    // Every instance reads the one item: nothing is cached.
    const auto other = KeychainService::create({.storage = storage});
    EXPECT_EQ(other->authTokens()->accessToken, "a2");

    // Storing no tokens removes the item itself, so no empty text or JSON null is left behind.
    service->setAuthTokens(std::nullopt);
    EXPECT_FALSE(storage->get("authToken"));
    EXPECT_FALSE(other->authTokens());
}

TEST_F(KeychainServiceTest, TextThatDoesNotParseReadsAsNoneAndStaysInPlace) {
    // Valid JSON that lacks two of the fields, text that is no JSON, and JSON of the wrong kind.
    // Reading must neither throw nor erase what it could not read.
    for (const char* text : {R"({"accessToken":"a"})", "not json", "[]"}) {
        SCOPED_TRACE(text);
        storage->set("authToken", text);
        EXPECT_FALSE(service->authTokens());
        EXPECT_EQ(storage->get("authToken"), text);
    }
}

TEST(SecureKeychain, NamedAfterTheBundleOrTheFallbackAndReadableByTheOwnerOnly) {
    platform::TemporaryDirectory directory;
    // The main bundle is shared by the whole process, and with no fixture here the test has to
    // restore it itself.
    const kits::Bundle previous = kits::Bundle::main();
    struct Case {
        const char* name;
        std::optional<std::string> identifier;
        const char* service;
        const char* label;
    };
    for (const Case& c : {Case{"with identifier", "com.vedra.app", "com.vedra.app", "com.vedra.app (storage)"},
                          Case{"without identifier", std::nullopt, "keychain", "keychain (storage)"}}) {
        SCOPED_TRACE(c.name);
        kits::Bundle::setMain({.bundleIdentifier = c.identifier, .info = {}});
        const auto storage = KeychainService::makeSecureKeychain(directory.path());
        EXPECT_EQ(storage->service(), c.service);
        EXPECT_EQ(storage->label(), c.label);

        const auto service = KeychainService::create({.storage = storage});
        // Opened before the tokens are written and read, so a log line from either step would be
        // caught.
        platform::ScopedLogCapture log;
        service->setAuthTokens(tokens("secret-access", "secret-refresh"));
        EXPECT_EQ(service->authTokens()->refreshToken, "secret-refresh");
        // The cast is not checked at run time: it holds as long as makeSecureKeychain returns a
        // file keychain. The permissions are read after the write, when the file has its content.
        const auto& file = static_cast<const kits::FileKeychain&>(*storage).file();
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(log.lines().empty());
    }
    kits::Bundle::setMain(previous);
}

}  // namespace
