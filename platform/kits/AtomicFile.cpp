/*
 * Puts the new contents in a randomly named file beside the target and gives it the target's name
 * only once its bytes and mode are flushed. Each step runs only if no earlier one failed, so the
 * first error is the one returned. The directory is synced last, because the rename is a change to
 * the directory itself.
 */
#include "platform/kits/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace kits {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code writeAll(int fd, std::string_view contents) {
    // write may take fewer bytes than asked: after 4096 of 10000, the view shrinks to the
    // remaining 5904 and the loop goes on.
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                    std::filesystem::perms permissions) {
    std::error_code error;
    const auto directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(directory, error);
    if (error) return error;

    static thread_local std::mt19937_64 random{std::random_device{}()};
    const auto temporary = directory / ("." + path.filename().string() + "." + std::to_string(random()) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(permissions));
    if (fd < 0) return lastError();

    error = writeAll(fd, contents);
    // The umask can clear bits from the mode passed to open, so the exact permissions are set
    // again here, before the file gets its final name.
    if (!error && ::fchmod(fd, static_cast<mode_t>(permissions)) != 0) error = lastError();
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error) error = lastError();
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncDirectory(directory);
    return {};
}

}  // namespace kits
