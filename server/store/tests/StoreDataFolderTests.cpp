/*
 * Checks what a store leaves on disk in a folder it was given: owner-only permissions after the
 * first opening, the same after reopening files that were loosened, and a session hash that plain
 * guessing does not match. The tests share the fixture's temporary folder setup, and each opens
 * its own store there with one seed and size.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corvel/Common/Json.h"
#include "platform/core/TemporaryDirectory.h"
#include "server/store/Database.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"
#include "server/store/Store.h"

namespace loopback {
namespace {

namespace fs = std::filesystem;

// Every path below `folder` whose permissions are not its owner's alone: 0600 for files, 0700 for folders.
std::vector<std::string> openToOthers(const fs::path& folder) {
    std::vector<std::string> open;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The mask drops the set-id and sticky bits, so nine permission bits are compared, and
        // exactly: 0644 is reported, and so is 0400. The walk starts below the folder, whose own
        // mode is not looked at.
        const auto mode = entry.status().permissions() & fs::perms::all;
        const auto expected = entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        if (mode != expected) open.push_back(fs::relative(entry.path(), folder).string());
    }
    return open;
}

void startRestore(Store& store) {
    const Answer started = store.answer(
        {.operation = halden::Operation::startRestorePassword,
         .body = corvel::jsonText(corvel::Json{{"login", demoPhone}, {"password", hexText(sha256("New-pass-1"))}})});
    ASSERT_EQ(started.status, 200) << started.body;
}

class StoreDataFolderTest : public ::testing::Test {
protected:
    // A data folder that exists before the store opens it, readable by anyone as a home's folders are.
    StoreDataFolderTest() {
        fs::create_directories(data);
        fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }

    // Must stay declared before data, whose initialiser reads its path.
    platform::TemporaryDirectory folder;
    fs::path data = folder.path() / "given";
};

TEST_F(StoreDataFolderTest, EverythingTheStoreWritesInAGivenFolderIsItsOwnersAlone) {
    Store store({.folder = data, .seed = 3, .size = DemoSize::small});
    startRestore(store);
    EXPECT_TRUE(fs::exists(store.databasePath().string() + "-wal"));
    EXPECT_TRUE(fs::exists(store.webFolder() / "docs" / "rules.pdf"));
    EXPECT_EQ(openToOthers(data), std::vector<std::string>{});
}

TEST_F(StoreDataFolderTest, AFolderWrittenWithLooserPermissionsIsMadePrivateWhenOpened) {
    { Store store({.folder = data, .seed = 3, .size = DemoSize::small}); }
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        fs::permissions(entry.path(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    }
    Store reopened({.folder = data, .seed = 3, .size = DemoSize::small});
    // The store found its earlier data and did not seed again, so the permissions checked next
    // come from opening an existing folder, not from a first fill.
    EXPECT_FALSE(reopened.seededOnOpen());
    EXPECT_EQ(openToOthers(data), std::vector<std::string>{});
}

TEST_F(StoreDataFolderTest, AStoredCodeCannotBeFoundByTryingEveryCode) {
    Store store({.folder = data, .seed = 3, .size = DemoSize::small});
    startRestore(store);
    Database db(store.databasePath());
    Statement session(db, "SELECT id, code_hash FROM sessions");
    ASSERT_TRUE(session.step());
    const std::string id = session.text(0);
    const Bytes stored = session.blob(1);
    for (int code = 0; code <= 9999; ++code) {
        const std::string digits = std::to_string(code);
        // Each number is hashed with the session id in front and then alone: for 1234, first
        // id:1234, then 1234. The loop covers 20,000 hashes in all.
        ASSERT_FALSE(sameBytes(sha256(id + ":" + digits), stored)) << "the code " << digits << " is readable from its hash";
        ASSERT_FALSE(sameBytes(sha256(digits), stored)) << "the code " << digits << " is readable from its hash";
    }
}

}  // namespace
}  // namespace loopback
