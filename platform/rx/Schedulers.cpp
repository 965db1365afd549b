#include "platform/rx/Schedulers.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/core/RunLoop.h"

namespace rx {
namespace {

// Work of the main scheduler posted to the run loop and not yet started.
std::atomic<int> queuedOnMain{0};

// Counts as queued from its posting until it starts, or until the run loop drops it unrun.
class QueuedOnMain {
public:
    explicit QueuedOnMain(std::function<void()> task) : task_(std::move(task)) { ++queuedOnMain; }
    ~QueuedOnMain() {
        if (!started_) --queuedOnMain;
    }
    QueuedOnMain(const QueuedOnMain&) = delete;
    QueuedOnMain& operator=(const QueuedOnMain&) = delete;

    void run() {
        started_ = true;
        --queuedOnMain;
        std::exchange(task_, {})();
    }

private:
    std::function<void()> task_;
    bool started_ = false;
};

}  // namespace

Scheduler Scheduler::main() { return Scheduler(Kind::main); }
Scheduler Scheduler::mainAsync() { return Scheduler(Kind::mainAsync); }
Scheduler Scheduler::immediate() { return Scheduler(Kind::immediate); }

bool Scheduler::runsInline() const {
    switch (kind_) {
    case Kind::main:
        return platform::isMainThread() && queuedOnMain.load() == 0;
    case Kind::mainAsync:
        return false;
    case Kind::immediate:
        return true;
    }
    return false;
}

void Scheduler::schedule(std::function<void()> task) const {
    if (runsInline())
        task();
    else if (kind_ == Kind::main)
        platform::RunLoop::main().post([queued = std::make_shared<QueuedOnMain>(std::move(task))] { queued->run(); });
    else
        platform::RunLoop::main().post(std::move(task));
}

}  // namespace rx
