/*
 * Creates files and folders for their owner alone, narrows the permissions of existing ones and
 * keeps a random secret in such a file. Files are opened by descriptor, because that lets the mode
 * be given at creation. A folder that cannot be made or a file that cannot be written ends in
 * platform::fatal, while makePrivate skips what it cannot examine or change.
 */
#include "server/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/Fatal.h"
#include "server/store/Secrets.h"

namespace loopback {
namespace {

namespace fs = std::filesystem;

constexpr auto filePermissions = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto folderPermissions = fs::perms::owner_all;

// write may take fewer bytes than asked, so the rest is offered again, also after an interrupting
// signal. A result of 0 counts as failure, since it would otherwise loop forever.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void createPrivateFolders(const fs::path& folder) {
    // The empty path ends the recursion of a relative folder: "a/b" leads to "a", then to "".
    if (folder.empty() || fs::is_directory(folder)) return;
    createPrivateFolders(folder.parent_path());
    std::error_code error;
    if (fs::create_directory(folder, error)) fs::permissions(folder, folderPermissions, fs::perm_options::replace);
    // create_directory also returns false when the folder appeared in the meantime, so what counts
    // is whether it is there now.
    if (!fs::is_directory(folder)) platform::fatal("Could not make the folder " + folder.string());
}

void writePrivateFile(const fs::path& path, std::string_view content) {
    createPrivateFolders(path.parent_path());
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) platform::fatal("Could not write " + path.string());
    // A file that was there before keeps its mode through O_CREAT.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, content);
    ::close(fd);
    if (!written) platform::fatal("Could not write " + path.string());
}

void makePrivate(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so links are left alone and the walk does not leave
    // the tree through them.
    const auto status = fs::symlink_status(path, error);
    if (error || fs::is_symlink(status)) return;
    if (fs::is_directory(status)) {
        fs::permissions(path, folderPermissions, fs::perm_options::replace, error);
        for (const auto& entry : fs::directory_iterator(path, error)) makePrivate(entry.path());
    } else if (fs::is_regular_file(status)) {
        fs::permissions(path, filePermissions, fs::perm_options::replace, error);
    }
}

std::vector<unsigned char> privateSecret(const fs::path& path, std::size_t size) {
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
        // One byte more than needed, so that a file that is too long shows: for size 32 it reads
        // 33 bytes and is replaced.
        std::vector<unsigned char> secret(size + 1);
        const ssize_t read = ::read(fd, secret.data(), secret.size());
        ::close(fd);
        if (read == static_cast<ssize_t>(size)) {
            secret.resize(size);
            makePrivate(path);
            return secret;
        }
    }
    // Missing or damaged: a new secret only makes the codes on their way unusable.
    const Bytes secret = randomBytes(size);
    writePrivateFile(path, std::string_view(reinterpret_cast<const char*>(secret.data()), secret.size()));
    return secret;
}

}  // namespace loopback
