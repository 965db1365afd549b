#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace loopback {

// The store's files are its owner's alone, whatever folder they lie in: files 0600, folders 0700. Each file is
// created with those permissions, so that it is never readable by others, not even for a moment.

// Makes the missing folders of `folder`, each 0700; folders that exist keep their permissions.
void createPrivateFolders(const std::filesystem::path& folder);
// Writes `content` to `path`, replacing what was there; makes its missing folders.
void writePrivateFile(const std::filesystem::path& path, std::string_view content);
// Makes `path` 0600 (a file) or 0700 (a folder, with everything below it), if it exists: for what an earlier
// version of the store left with looser permissions.
void makePrivate(const std::filesystem::path& path);
// The bytes of `path`, which is made with `size` random bytes when missing.
std::vector<unsigned char> privateSecret(const std::filesystem::path& path, std::size_t size);

}  // namespace loopback
