/*
 * Starts a private Xvfb, learns its display number through a pipe and connects the process's one
 * Qt application to it. The order matters: DISPLAY must be set before the application is
 * constructed, and the backend starts after that. The server's process id is kept from setup to
 * teardown, where it is stopped and reaped.
 */
#include "platform/render/testing/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>

#include "platform/render/Backend.h"

extern char** environ;

namespace render::testing {
namespace {

// Walks PATH in order and returns the first executable match. The bound includes the end of the
// string, so that an empty last entry is tried too, as the current folder.
std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

void VirtualDisplay::SetUp() {
    const auto xvfb = findProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/bootstrap installs it): the desktop window is not tested";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The child inherits the write end under the same number, so the number can be passed as an
    // argument.
    const std::string fd = std::to_string(pipe[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // Not the test's own output either: a server that outlives a crashed test must not hold that pipe open.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = xvfb->string();
    std::vector<std::string> arguments = {program, "-displayfd", fd, "-screen", "0", "1024x1024x24", "-nolisten", "tcp"};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn; the list ends with a null.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Returns the error number itself instead of setting errno.
    const int spawned = posix_spawn(&server_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    ASSERT_EQ(spawned, 0) << "Xvfb did not start";
    // The server writes its display number once it takes connections.
    std::string display;
    // The wait of ten seconds applies to each character, not to the whole number. With the
    // parent's write end closed, a server that dies early ends the reading at once instead of
    // using up the wait.
    pollfd ready{pipe[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 10000) == 1 && ::read(pipe[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(pipe[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    ::setenv("DISPLAY", (":" + display).c_str(), 1);

    // QGuiApplication keeps references to argc and argv, so they must live as long as it does,
    // hence the statics.
    static int argc = 3;
    static std::string name = programName_;
    static char option[] = "-platform", platform[] = "xcb";
    static char* qtArguments[] = {name.data(), option, platform, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, qtArguments);
    (void)application;
    render::Backend::start();
}

bool processUntil(const std::function<bool()>& done) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the clock, so one that came true in the last round still
    // counts.
    while (!done()) {
        if (elapsed.hasExpired(5000)) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void VirtualDisplay::TearDown() {
    // Nothing was started when setup was skipped, and kill with 0 would signal the test's own
    // process group.
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

}  // namespace render::testing
