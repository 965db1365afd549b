/*
 * Checks where the standard folders are placed and with which owner and permissions they are
 * accepted. The tests steer the lookup through environment variables, which belong to the whole
 * process, so a scoped object puts each one back when its test ends.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/StandardPaths.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable, or removes it, for the life of the object.
class ScopedVariable {
public:
    // The old value is copied because the pointer from getenv may no longer hold it after setenv.
    // A null value removes the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left as an empty text.
    ~ScopedVariable() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(StandardPathsTest, WithoutHomeTheHomeComesFromThePasswordDatabase) {
    const ScopedVariable home("HOME", nullptr);
    EXPECT_EQ(kits::StandardPaths::homeDirectory(), fs::path(::getpwuid(::getuid())->pw_dir));
    // A relative home is passed over like a missing one. This object is destroyed first and unsets
    // HOME again, then the outer one brings back the original value.
    const ScopedVariable relative("HOME", "relative/home");
    EXPECT_EQ(kits::StandardPaths::homeDirectory(), fs::path(::getpwuid(::getuid())->pw_dir));
}

TEST(StandardPathsTest, TheAppsFoldersAreMadeForTheOwnerAlone) {
    platform::TemporaryDirectory base;
    const ScopedVariable cache("XDG_CACHE_HOME", (base.path() / "cache").c_str());
    const auto folder = kits::StandardPaths::cacheDirectory("Vedra");
    EXPECT_EQ(folder, base.path() / "cache" / "Vedra");
    struct stat status {};
    // lstat does not follow links, so a link in the folder's place would show its own mode.
    ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Asked again, the same folder is fine.
    EXPECT_EQ(kits::StandardPaths::cacheDirectory("Vedra"), folder);
}

// Each death check runs its statement in a child process, so the refusal can end that process
// while the test goes on. The link check runs for every user; the ownership check needs the right
// to give a folder away.
TEST(StandardPathsDeathTest, AFolderOfAnotherUserOrALinkIsRefused) {
    platform::TemporaryDirectory base;
    const ScopedVariable data("XDG_DATA_HOME", base.path().c_str());
    fs::create_directory(base.path() / "Elsewhere");
    fs::create_directory_symlink(base.path() / "Elsewhere", base.path() / "Linked");
    EXPECT_DEATH(kits::StandardPaths::dataDirectory("Linked"), "is not a folder");
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a folder that belongs to another user";
    fs::create_directory(base.path() / "Planted");
    ASSERT_EQ(::chown((base.path() / "Planted").c_str(), 65534, 65534), 0);
    EXPECT_DEATH(kits::StandardPaths::dataDirectory("Planted"), "belongs to another user");
}

}  // namespace
