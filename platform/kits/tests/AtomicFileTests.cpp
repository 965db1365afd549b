/*
 * Checks that writing a file through a temporary one replaces the old contents whole, sets the
 * requested permissions and reports failure. The returned value is an error, so false means
 * success.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The "nested" folder is not made here, so the write has to create it. The second text is shorter
// than the first, which would expose a leftover tail, and the single folder entry shows that no
// temporary file remains.
TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    platform::TemporaryDirectory directory;
    const auto path = directory.path() / "nested" / "file.json";
    ASSERT_FALSE(kits::writeFileAtomically(path, "a much longer first version"));
    ASSERT_FALSE(kits::writeFileAtomically(path, "short"));
    EXPECT_EQ(readAll(path), "short");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AppliesTheRequestedPermissions) {
    platform::TemporaryDirectory directory;
    const auto path = directory.path() / "public.txt";
    const auto readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    ASSERT_FALSE(kits::writeFileAtomically(path, "x", readable));
    EXPECT_EQ(fs::status(path).permissions(), readable);
}

TEST(AtomicFile, ReportsAnErrorWhenTheFolderCannotExist) {
    platform::TemporaryDirectory directory;
    // A plain file stands where the parent folder is needed, so the folder cannot be created.
    std::ofstream(directory.path() / "plain") << "a file, not a folder";
    EXPECT_TRUE(kits::writeFileAtomically(directory.path() / "plain" / "child.txt", "x"));
}

}  // namespace
