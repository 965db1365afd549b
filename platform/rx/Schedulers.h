#pragma once

#include <functional>

namespace rx {

// Where observeOn, subscribeOn and binders run their work. Every scheduler runs on the main run loop, where
// views, view models and services live.
class Scheduler {
public:
    // Runs inline when already on the main thread and none of its work is still queued; posts to the main run
    // loop otherwise, so that work keeps the order in which it was scheduled, whichever thread scheduled it.
    static Scheduler main();
    // Always posts: the work runs on the next turn of the main queue.
    static Scheduler mainAsync();
    // Runs inline on the calling thread.
    static Scheduler immediate();

    // Whether schedule() would run a task inline on the calling thread.
    bool runsInline() const;
    void schedule(std::function<void()> task) const;

    friend bool operator==(Scheduler, Scheduler) = default;

private:
    enum class Kind { main, mainAsync, immediate };
    explicit Scheduler(Kind kind) : kind_(kind) {}

    Kind kind_;
};

}  // namespace rx
