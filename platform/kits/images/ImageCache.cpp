/*
 * Keeps images at two levels: a map in memory bounded by encoded size, and one file per address in
 * a directory. Each map entry holds an iterator to its own node in the recency list, and
 * memoryBytes_ is the sum of the entries' sizes, so map, list and sum must change together. A disk
 * lookup does not fill the memory; the caller decodes the bytes and passes the image to remember.
 */
#include "platform/kits/images/ImageCache.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/core/Fatal.h"
#include "platform/kits/AtomicFile.h"

namespace kits {

ImageCache::ImageCache(std::filesystem::path directory, std::size_t memoryLimitBytes)
    : directory_(std::move(directory)), memoryLimitBytes_(memoryLimitBytes) {}

std::string ImageCache::key(std::string_view address) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(address.data(), address.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        platform::fatal("SHA-256 failed");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7", so a 32-byte digest makes a
    // 64-character name.
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::optional<uikit::UIImage> ImageCache::memoryImage(const std::string& address) {
    const auto found = memory_.find(address);
    if (found == memory_.end()) return std::nullopt;
    // Splicing moves the node without invalidating iterators, so the one kept in the entry stays
    // good.
    recency_.splice(recency_.begin(), recency_, found->second.recency);
    return found->second.image;
}

std::optional<std::string> ImageCache::diskData(const std::string& address) const {
    if (directory_.empty()) return std::nullopt;
    std::ifstream in(directory_ / key(address), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

void ImageCache::store(const std::string& address, const uikit::UIImage& image) {
    remember(address, image);
    const auto& data = image.encodedData();
    // A cache that cannot be written only costs a download next time.
    if (!directory_.empty() && data) (void)writeFileAtomically(directory_ / key(address), *data);
}

void ImageCache::remember(const std::string& address, const uikit::UIImage& image) {
    const auto& data = image.encodedData();
    const std::size_t bytes = data ? data->size() : 0;
    // The old entry goes first: emplace would not replace it, and its bytes would be counted
    // twice.
    if (auto found = memory_.find(address); found != memory_.end()) {
        memoryBytes_ -= found->second.bytes;
        recency_.erase(found->second.recency);
        memory_.erase(found);
    }
    recency_.push_front(address);
    memory_.emplace(address, Entry{image, bytes, recency_.begin()});
    memoryBytes_ += bytes;
    // With a limit of 100, adding 50 bytes to 60 makes 110, so the older 60 go. The newest image
    // stays even if it exceeds the limit alone. The list node is popped last because its string is
    // the key for the lookup.
    while (memoryBytes_ > memoryLimitBytes_ && recency_.size() > 1) {
        const auto oldest = memory_.find(recency_.back());
        memoryBytes_ -= oldest->second.bytes;
        memory_.erase(oldest);
        recency_.pop_back();
    }
}

void ImageCache::clearMemory() {
    memory_.clear();
    recency_.clear();
    memoryBytes_ = 0;
}

void ImageCache::clearDisk() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

}  // namespace kits
