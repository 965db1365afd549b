#include "platform/kits/media/DispatchQueue.h"

#include <future>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"

namespace kits {
namespace {

thread_local const DispatchQueue* runningQueue = nullptr;

}  // namespace

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos) : label_(std::move(label)), qos_(qos) {
    worker_ = std::thread([this] { run(); });
}

DispatchQueue::DispatchQueue(MainTag) : label_("main"), qos_(DispatchQoS::userInteractive), isMain_(true) {}

DispatchQueue::~DispatchQueue() {
    if (isMain_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue{MainTag{}};
    return queue;
}

DispatchQueue& DispatchQueue::global(DispatchQoS qos) {
    // Never destroyed: tasks may still be queued when static destructors run.
    static DispatchQueue* queues[] = {
        new DispatchQueue("global.background", DispatchQoS::background),
        new DispatchQueue("global.utility", DispatchQoS::utility),
        new DispatchQueue("global.user-initiated", DispatchQoS::userInitiated),
        new DispatchQueue("global.user-interactive", DispatchQoS::userInteractive),
    };
    return *queues[static_cast<int>(qos)];
}

std::string DispatchQueue::currentLabel() {
    if (runningQueue) return runningQueue->label();
    return platform::isMainThread() ? main().label() : std::string();
}

void DispatchQueue::async(std::function<void()> task) {
    if (isMain_) {
        platform::RunLoop::main().post(std::move(task));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void DispatchQueue::sync(const std::function<void()>& task) {
    if (isMain_) platform::fatal("sync on the main queue would wait for itself");
    if (runningQueue == this) platform::fatal("sync on the queue that runs the caller would wait for itself");
    std::promise<void> done;
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

void DispatchQueue::run() {
    runningQueue = this;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace kits
