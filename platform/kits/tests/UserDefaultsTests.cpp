/*
 * Checks that settings survive in a file, that unchanged values cause no write and that unreadable
 * files are kept aside. Values are set in memory and reach the file through synchronize; a new
 * object on the same path then shows what was really stored. Log capture counts the reports made
 * on the way.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/UserDefaults.h"

namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public ::testing::Test {
protected:
    platform::TemporaryDirectory directory;
    // The "settings" folder does not exist at first, so the first synchronize has to create it.
    fs::path file = directory.path() / "settings" / "app.json";
};

// The inner block destroys the first object, so the second one can get the values from the file
// alone.
TEST_F(UserDefaultsTest, ValuesSurviveAReloadAfterSynchronize) {
    {
        kits::UserDefaults defaults(file);
        defaults.setBool("firstLaunch", false);
        defaults.setString("currentRegion", R"({"id":"1"})");
        EXPECT_TRUE(defaults.synchronize());
    }
    kits::UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.boolean("firstLaunch"), false);
    EXPECT_EQ(reloaded.string("currentRegion"), R"({"id":"1"})");
}

TEST_F(UserDefaultsTest, ValuesSetAgainUnchangedLeaveTheFileAsItWas) {
    kits::UserDefaults defaults(file);
    defaults.setBool("firstLaunch", false);
    defaults.setString("currentRegion", R"({"id":"1"})");
    ASSERT_TRUE(defaults.synchronize());
    // Tells whether the file was touched: replacing it gives a new inode, and writing in place
    // moves the modification time. Seconds and nanoseconds are joined into one number, so two
    // writes within the same second still differ.
    const auto identity = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return std::pair(status.st_ino, status.st_mtim.tv_nsec + status.st_mtim.tv_sec * 1'000'000'000L);
    };
    const auto written = identity();

    // The same values again: synchronize must report success and yet leave the file alone.
    defaults.setBool("firstLaunch", false);
    defaults.setString("currentRegion", R"({"id":"1"})");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(identity(), written);

    defaults.setString("currentRegion", R"({"id":"2"})");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_NE(identity(), written) << "a changed value is written";
    EXPECT_EQ(kits::UserDefaults(file).string("currentRegion"), R"({"id":"2"})");
}

// A value of the wrong type is not converted, but its key still counts as present.
TEST_F(UserDefaultsTest, AValueOfAnotherTypeReadsAsNone) {
    kits::UserDefaults defaults(file);
    defaults.setString("firstLaunch", "no");
    EXPECT_FALSE(defaults.boolean("firstLaunch"));
    EXPECT_TRUE(defaults.contains("firstLaunch"));
    defaults.setBool("currentRegion", true);
    EXPECT_FALSE(defaults.string("currentRegion"));
}

TEST_F(UserDefaultsTest, RemovedKeysAreGoneAfterReload) {
    {
        kits::UserDefaults defaults(file);
        defaults.setString("files", "[]");
        defaults.setString("globalSetting", "{}");
        // The first synchronize puts both keys into the file, so the second has to take "files"
        // out of what is already stored.
        defaults.synchronize();
        defaults.removeObject("files");
        defaults.synchronize();
    }
    kits::UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.keys(), std::vector<std::string>{"globalSetting"});
}

TEST_F(UserDefaultsTest, MissingFileReadsAsEmpty) {
    kits::UserDefaults defaults(file);
    EXPECT_TRUE(defaults.keys().empty());
}

// The broken text must survive unchanged under the ".unreadable" name. Loading, setting and saving
// together may log one line, and the new file then holds the value set afterwards.
TEST_F(UserDefaultsTest, CorruptFileIsMovedAsideAndReportedOnce) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[1, 2";
    platform::ScopedLogCapture log;
    {
        kits::UserDefaults defaults(file);
        EXPECT_TRUE(defaults.keys().empty());
        defaults.setBool("firstLaunch", false);
        defaults.synchronize();
    }
    auto aside = file;
    aside += ".unreadable";
    std::ifstream kept(aside);
    std::string keptText((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(keptText, "[1, 2");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(kits::UserDefaults(file).boolean("firstLaunch"), false);
}

// A settings file that is there but cannot be read is neither read as empty nor written over: it is moved aside
// whole and reported, and the next synchronize writes a new file in its place.
TEST_F(UserDefaultsTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // Each case brings its own way to make the path unreadable; the steps after it are shared.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        bool needsPermissions;
    };
    const std::string stored = R"({"firstLaunch": false, "globalSetting": "{}"})";
    // The second case links the name to itself, so following it does not end at a file. The third
    // fails because a folder cannot be read as a file.
    const std::vector<Case> cases = {
        {"no permission to read",
         [&stored](const fs::path& path) {
             std::ofstream(path) << stored;
             fs::permissions(path, fs::perms::none);
         },
         true},
        {"a link that leads nowhere readable", [](const fs::path& path) { fs::create_symlink(path.filename(), path); },
         false},
        {"a folder in its place", [](const fs::path& path) { fs::create_directory(path); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions do not stop the superuser.
        if (c.needsPermissions && ::geteuid() == 0) continue;
        // Starts each case from an empty folder, without the files that the case before it left.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        c.spoil(file);
        auto aside = file;
        aside += ".unreadable";
        platform::ScopedLogCapture log;
        {
            kits::UserDefaults defaults(file);
            // Nothing can be read, so the object starts empty, but it must still be able to save
            // into a new file at the old path.
            EXPECT_TRUE(defaults.keys().empty());
            defaults.setBool("firstLaunch", true);
            EXPECT_TRUE(defaults.synchronize());
        }
        // symlink_status looks at the link itself. Following the link that points to itself would
        // fail although it was moved correctly.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        EXPECT_EQ(log.lines().size(), 1u);
        if (c.needsPermissions) {
            // The moved file still has no permissions, so reading is allowed again before its
            // contents are compared.
            fs::permissions(aside, fs::perms::owner_read);
            std::ifstream kept(aside);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), stored);
        }
        EXPECT_EQ(kits::UserDefaults(file).boolean("firstLaunch"), true);
    }
}

// Without a path synchronize reports false, as nothing was written, but the value stays readable
// in memory.
TEST(UserDefaultsInMemory, WorksWithoutAFile) {
    kits::UserDefaults defaults;
    defaults.setString("k", "v");
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.string("k"), "v");
}

}  // namespace
