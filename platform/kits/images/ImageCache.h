#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/uikit/views/UIImage.h"

namespace kits {

// Pictures by address: decoded ones in memory (least recently used go first past the limit) and their bytes
// on disk in the cache folder, each file named by the SHA-256 of its address, never by anything the server
// sent. Main thread only.
class ImageCache {
public:
    ImageCache(std::filesystem::path directory, std::size_t memoryLimitBytes);

    static std::string key(std::string_view address);

    std::optional<uikit::UIImage> memoryImage(const std::string& address);
    // The stored bytes, or none; a file that cannot be read counts as none.
    std::optional<std::string> diskData(const std::string& address) const;
    // In memory and on disk.
    void store(const std::string& address, const uikit::UIImage& image);
    // In memory only: for a picture read from the disk, whose file is already there.
    void remember(const std::string& address, const uikit::UIImage& image);
    void clearMemory();
    void clearDisk();

    const std::filesystem::path& directory() const { return directory_; }

private:
    struct Entry {
        uikit::UIImage image;
        std::size_t bytes;
        std::list<std::string>::iterator recency;
    };

    std::filesystem::path directory_;
    std::size_t memoryLimitBytes_;
    std::size_t memoryBytes_ = 0;
    std::unordered_map<std::string, Entry> memory_;
    std::list<std::string> recency_;  // most recent first
};

}  // namespace kits
