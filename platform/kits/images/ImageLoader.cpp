#include "platform/kits/images/ImageLoader.h"

#include "platform/core/RunLoop.h"
#include "platform/kits/URL.h"
#include "platform/kits/images/ImageDecoding.h"

namespace kits {
namespace {

std::shared_ptr<ImageLoader>& sharedLoader() {
    // Unlike the platform's shared objects it goes at exit, so that its transport's worker ends; a transfer that
    // ends meanwhile is handed to the main loop, which never goes.
    static std::shared_ptr<ImageLoader> loader;
    return loader;
}

}  // namespace

void ImageTask::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    if (call_) call_->cancel();
}

ImageLoader::ImageLoader(Options options)
    : options_(std::move(options)),
      cache_(options_.cacheDirectory, options_.memoryLimitBytes),
      transport_(HttpTransportSettings{.extraCaFile = options_.extraCaFile,
                                               .connectTimeout = options_.timeout,
                                               .totalTimeout = options_.timeout}) {}

std::shared_ptr<ImageLoader> ImageLoader::shared() { return sharedLoader(); }

void ImageLoader::setShared(std::shared_ptr<ImageLoader> loader) { sharedLoader() = std::move(loader); }

std::shared_ptr<ImageTask> ImageLoader::retrieve(const std::string& address, std::function<void(ImageResult)> completion) {
    auto task = std::make_shared<ImageTask>();
    const auto answerLater = [task, completion](ImageResult result) {
        platform::RunLoop::main().post([task, completion, result = std::move(result)] {
            if (!task->isCancelled()) completion(result);
        });
    };

    const auto url = URL::fromString(address);
    if (!url || url->scheme != "https" || !url->hasAuthority || url->hostAndPort() != options_.serverHost) {
        answerLater({.error = "Not an address of the server: " + address});
        return task;
    }
    const std::string key = url->absoluteString();
    if (auto image = cache_.memoryImage(key)) {
        completion({.image = std::move(image), .cacheType = ImageCacheType::memory});
        return task;
    }
    if (auto bytes = cache_.diskData(key)) {
        if (auto image = imageFromData(std::move(*bytes))) {
            // Its file is there already: writing it again would cost a synchronised write on every start.
            cache_.remember(key, *image);
            answerLater({.image = std::move(image), .cacheType = ImageCacheType::disk});
            return task;
        }
    }

    HttpRequest request{.method = "GET", .url = key};
    request.headers.add("Accept", "image/*");
    // The task holds the transfer and the transfer holds this completion: it sees the task weakly, or an answer
    // that never runs would keep both alive. A task nobody kept can no longer be cancelled, so it still answers.
    const std::weak_ptr<ImageTask> weakTask = task;
    task->call_ =
        transport_.send(std::move(request), [this, key, weakTask, completion](HttpTransport::Result result) {
            if (const auto kept = weakTask.lock(); kept && kept->isCancelled()) return;
            ImageResult answer;
            if (const auto* failure = std::get_if<TransportError>(&result)) {
                answer.error = failure->description;
            } else {
                auto& response = std::get<HttpResponse>(result);
                if (response.status != 200) {
                    answer.error = "HTTP status " + std::to_string(response.status);
                } else if (auto image = imageFromData(std::move(response.body))) {
                    cache_.store(key, *image);
                    answer.image = std::move(image);
                } else {
                    answer.error = "Not a picture";
                }
            }
            completion(std::move(answer));
        });
    return task;
}

}  // namespace kits
