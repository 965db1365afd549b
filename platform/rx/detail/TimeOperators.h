/*
 * Debounces and delays streams with timers on the main run loop. Each subscription gets its own
 * sink, which starts a timer for an arriving value and forwards the value when it fires. The timer
 * closures hold the sink strongly, so it lives through the wait, and disposal cancels what is
 * pending through disposeResources(). An error takes the inherited path, which disposes the sink
 * first, so values still waiting are lost.
 */
#pragma once

#include <deque>

#include "platform/core/RunLoop.h"
#include "platform/rx/detail/Creation.h"
#include "platform/rx/detail/ObservableDecl.h"

namespace rx {
namespace detail {

// Holds the latest value until `dueTime` passes without another; completion lets a held value out at once.
template <class T>
class DebounceSink final : public Sink<T>, public std::enable_shared_from_this<DebounceSink<T>> {
public:
    DebounceSink(std::shared_ptr<Observer<T>> down, platform::Duration dueTime) : Sink<T>(std::move(down)), dueTime_(dueTime) {}

    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        pending_ = value;
        timer_.cancel();
        // Each value restarts the wait: with 100ms, values at 0ms and 60ms yield only the second,
        // at 160ms.
        timer_ = platform::RunLoop::main().postAfter(dueTime_, [self = this->shared_from_this()] { self->flush(); });
    }
    void onCompleted() override {
        if (this->isDisposed()) return;
        timer_.cancel();
        // Must come before forwardCompleted(), which disposes the sink, after which the held value
        // would be dropped.
        flush();
        this->forwardCompleted();
    }

private:
    void flush() {
        if (!pending_) return;
        const T value = std::move(*pending_);
        // Emptied before forwarding, because the downstream may send a new value back into this
        // sink, and a later reset would erase it.
        pending_.reset();
        this->forwardNext(value);
    }
    void disposeResources() override { timer_.cancel(); }

    platform::Duration dueTime_;
    std::optional<T> pending_;
    platform::TimerHandle timer_;
};

// Shifts values and completion by `dueTime`; an error passes at once.
template <class T>
class DelaySink final : public Sink<T>, public std::enable_shared_from_this<DelaySink<T>> {
public:
    DelaySink(std::shared_ptr<Observer<T>> down, platform::Duration dueTime) : Sink<T>(std::move(down)), dueTime_(dueTime) {}

    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        timers_.push_back(platform::RunLoop::main().postAfter(dueTime_, [self = this->shared_from_this(), value] {
            // The firing timer is the front one. It leaves before the value is forwarded: a
            // downstream that disposes the sink empties timers_, and there would be nothing left
            // to pop.
            self->timers_.pop_front();
            self->forwardNext(value);
        }));
    }
    void onCompleted() override {
        if (this->isDisposed()) return;
        // Queued behind the values with the same delay, so completion does not overtake them.
        timers_.push_back(platform::RunLoop::main().postAfter(dueTime_, [self = this->shared_from_this()] {
            self->timers_.pop_front();
            self->forwardCompleted();
        }));
    }

private:
    void disposeResources() override {
        for (auto& timer : std::exchange(timers_, {})) timer.cancel();
    }

    platform::Duration dueTime_;
    // In due order: every entry has the same delay.
    std::deque<platform::TimerHandle> timers_;
};

}  // namespace detail

template <class T>
Observable<T> Observable<T>::debounce(platform::Duration dueTime) const {
    return detail::makeObservable<T>([upstream = *this, dueTime](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::DebounceSink<T>>(upstream, std::move(down), dueTime);
    });
}

template <class T>
Observable<T> Observable<T>::delay(platform::Duration dueTime) const {
    return detail::makeObservable<T>([upstream = *this, dueTime](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::DelaySink<T>>(upstream, std::move(down), dueTime);
    });
}

}  // namespace rx
