#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/images/ImageCache.h"
#include "platform/kits/net/HttpTransport.h"

namespace kits {

enum class ImageCacheType { none, memory, disk };

struct ImageResult {
    // None when the picture could not be had; `error` says why.
    std::optional<uikit::UIImage> image{};
    ImageCacheType cacheType = ImageCacheType::none;
    std::string error{};
};

// One picture being fetched. Cancelling it on the main thread stops the download; its completion never runs.
class ImageTask {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    friend class ImageLoader;
    std::shared_ptr<HttpCall> call_;
    bool cancelled_ = false;
};

// Fetches pictures by address: from memory, from the disk cache, or over the HTTPS transport (certificates
// verified) from the server's own host only, then keeps them in both caches. Main thread only.
class ImageLoader {
public:
    struct Options {
        // "host" or "host:port" of the server; pictures of any other host are refused.
        std::string serverHost{};
        // Usually the user's cache folder for the app, with "images" under it.
        std::filesystem::path cacheDirectory{};
        // PEM certificates trusted besides the system's (the loopback server's own).
        std::string extraCaFile{};
        std::chrono::milliseconds timeout{60'000};
        std::size_t memoryLimitBytes = 64u << 20;
    };

    explicit ImageLoader(Options options);

    // The loader the image views use; the app sets it at launch. None until then.
    static std::shared_ptr<ImageLoader> shared();
    static void setShared(std::shared_ptr<ImageLoader> loader);

    // A picture in memory is answered at once, inside this call; every other answer comes on a later turn of
    // the main run loop.
    std::shared_ptr<ImageTask> retrieve(const std::string& address, std::function<void(ImageResult)> completion);

    ImageCache& cache() { return cache_; }

private:
    Options options_;
    ImageCache cache_;
    HttpTransport transport_;
};

}  // namespace kits
