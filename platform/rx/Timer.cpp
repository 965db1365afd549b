/*
 * Builds an observable that emits 0 on the main run loop after a delay, then either completes or
 * keeps counting up, one period apart. The sink rearms itself after a tick until it is disposed.
 */
#include "platform/core/RunLoop.h"
#include "platform/rx/Observable.h"

namespace rx {
namespace {

class TimerSink final : public detail::Forwarder<int>, public std::enable_shared_from_this<TimerSink> {
public:
    TimerSink(std::shared_ptr<detail::Observer<int>> down, std::optional<platform::Duration> period)
        : Forwarder<int>(std::move(down)), period_(period) {}

    // An owning shared_ptr must already exist: the posted callback keeps the sink alive through
    // shared_from_this.
    void schedule(platform::Duration delay) {
        timer_ = platform::RunLoop::main().postAfter(delay, [self = shared_from_this()] { self->fire(); });
    }

private:
    void fire() {
        if (isDisposed()) return;
        forwardNext(count_++);
        // The second isDisposed check catches a subscriber that disposed during forwardNext.
        if (!period_)
            forwardCompleted();
        else if (!isDisposed())
            schedule(*period_);
    }
    void disposeResources() override { timer_.cancel(); }

    std::optional<platform::Duration> period_;
    int count_ = 0;
    platform::TimerHandle timer_;
};

}  // namespace

Observable<int> timer(platform::Duration dueTime, std::optional<platform::Duration> period) {
    return detail::makeObservable<int>([dueTime, period](std::shared_ptr<detail::Observer<int>> down) {
        auto sink = std::make_shared<TimerSink>(std::move(down), period);
        sink->schedule(dueTime);
        return Disposable(std::move(sink));
    });
}

}  // namespace rx
