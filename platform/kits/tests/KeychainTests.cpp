/*
 * Checks the keychain kept in a file and the one kept in memory. Both are used through get, set
 * and remove; for the file keychain, set and remove return an error, so false means success. File
 * tests work in a temporary folder and look at the file itself for permissions, place and
 * leftovers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Keychain.h"

namespace {

namespace fs = std::filesystem;

class FileKeychainTest : public ::testing::Test {
protected:
    // Declared before the keychain, whose folder is derived from its path.
    platform::TemporaryDirectory directory;
    kits::FileKeychain keychain{"com.example.app", "com.example.app (storage)", directory.path() / "keychain"};
};

// Setting a key twice keeps the later value, and removing a key that is already gone is no error.
TEST_F(FileKeychainTest, StoresReplacesAndRemovesItems) {
    EXPECT_FALSE(keychain.get("authToken"));
    EXPECT_FALSE(keychain.set("authToken", "first"));
    EXPECT_FALSE(keychain.set("authToken", "second"));
    EXPECT_EQ(keychain.get("authToken"), "second");
    EXPECT_FALSE(keychain.remove("authToken"));
    EXPECT_FALSE(keychain.get("authToken"));
    EXPECT_FALSE(keychain.remove("authToken"));
}

// The second instance is created after the write and has to find the value in the shared folder.
// Another service name in that folder sees none of it.
TEST_F(FileKeychainTest, EveryInstanceOfAServiceSeesTheSameItems) {
    keychain.set("authToken", "shared");
    kits::FileKeychain other{"com.example.app", "com.example.app (storage)", directory.path() / "keychain"};
    EXPECT_EQ(other.get("authToken"), "shared");
    kits::FileKeychain otherService{"org.other", "org.other (storage)", directory.path() / "keychain"};
    EXPECT_FALSE(otherService.get("authToken"));
}

TEST_F(FileKeychainTest, FileIsReadableByTheOwnerOnly) {
    keychain.set("authToken", "secret");
    const auto permissions = fs::status(keychain.file()).permissions();
    EXPECT_EQ(permissions, fs::perms::owner_read | fs::perms::owner_write);
    // The permissions are checked again after a second write, since a rewritten file could come
    // out with wider ones.
    keychain.set("authToken", "secret again");
    EXPECT_EQ(fs::status(keychain.file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The name tries to climb two folders up, yet the file must stay directly inside the keychain
// folder.
TEST_F(FileKeychainTest, ServiceNameCannotLeaveTheKeychainFolder) {
    kits::FileKeychain hostile{"../../escaped", "label", directory.path() / "keychain"};
    hostile.set("k", "v");
    EXPECT_EQ(hostile.file().parent_path(), directory.path() / "keychain");
    EXPECT_FALSE(fs::exists(directory.path() / "escaped.json"));
}

// Reading broken contents gives no value. The next set keeps the broken file under another name
// and stores the value in a new one.
TEST_F(FileKeychainTest, UnreadableFileIsKeptAsideAndNeverLogsValues) {
    fs::create_directories(keychain.file().parent_path());
    std::ofstream(keychain.file()) << "{ not json";
    EXPECT_FALSE(keychain.get("authToken"));

    // Capturing starts after the first get, so it covers the set and the get that handle the
    // secret value.
    platform::ScopedLogCapture log;
    EXPECT_FALSE(keychain.set("authToken", "top-secret-token"));
    EXPECT_EQ(keychain.get("authToken"), "top-secret-token");
    auto aside = keychain.file();
    // This appends to the file name itself; the / operator would add a path component instead.
    aside += ".unreadable";
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(log.contains("top-secret-token"));
}

TEST(InMemoryKeychain, DefaultsToTheFallbackServiceAndLabel) {
    kits::InMemoryKeychain keychain;
    EXPECT_EQ(keychain.service(), "keychain");
    EXPECT_EQ(keychain.label(), "keychain (storage)");
    keychain.set("authToken", "a");
    EXPECT_EQ(keychain.get("authToken"), "a");
    keychain.remove("authToken");
    EXPECT_FALSE(keychain.get("authToken"));
}

}  // namespace
