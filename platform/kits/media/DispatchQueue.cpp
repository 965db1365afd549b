/*
 * Runs tasks in the order they were queued, on one worker thread per queue, while the main queue
 * forwards to the main run loop. Worker and queue share a state object with the task list, so the
 * worker can outlive the queue. Destruction lets the tasks already queued finish first.
 */
#include "platform/kits/media/DispatchQueue.h"

#include <future>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"

namespace kits {
namespace {

// The label of the queue whose worker runs on this thread.
thread_local const std::string* runningLabel = nullptr;

}  // namespace

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos)
    : label_(std::move(label)), qos_(qos), state_(std::make_shared<State>()) {
    state_->label = label_;
    // The worker gets its own reference to the state and never touches the queue object.
    worker_ = std::thread([state = state_] { run(state); });
}

DispatchQueue::DispatchQueue(MainTag) : label_("main"), qos_(DispatchQoS::userInteractive), isMain_(true) {}

DispatchQueue::~DispatchQueue() {
    if (isMain_) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_one();
    // A task may drop the last reference to its own queue. A thread cannot join itself, so the
    // worker is detached and finishes on its own.
    if (worker_.get_id() == std::this_thread::get_id())
        worker_.detach();
    else
        worker_.join();
}

DispatchQueue& DispatchQueue::main() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static DispatchQueue& queue = *new DispatchQueue{MainTag{}};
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
    // The enum's value is the index, so the array must keep the enum's order.
    return *queues[static_cast<int>(qos)];
}

std::string DispatchQueue::currentLabel() {
    if (runningLabel) return *runningLabel;
    return platform::isMainThread() ? main().label() : std::string();
}

void DispatchQueue::async(std::function<void()> task) {
    if (isMain_) {
        platform::RunLoop::main().post(std::move(task));
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
}

void DispatchQueue::sync(const std::function<void()>& task) {
    if (isMain_) platform::fatal("sync on the main queue would wait for itself");
    // Compares addresses, not text, so two queues with equal labels are still told apart.
    if (runningLabel == &state_->label) platform::fatal("sync on the queue that runs the caller would wait for itself");
    std::promise<void> done;
    // Capturing by reference works because this call waits until the task is done.
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

void DispatchQueue::run(const std::shared_ptr<State>& state) {
    runningLabel = &state->label;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
            // Reached with no tasks only when stopping, so the remaining ones run first.
            if (state->tasks.empty()) return;
            task = std::move(state->tasks.front());
            state->tasks.pop_front();
        }
        // Runs unlocked, so a task can queue more work here.
        task();
    }
}

}  // namespace kits
