/*
 * Implements the operators of Observable, mostly as pairs: a member function that captures this
 * stream and its arguments, and a sink, built on subscription, that stands between upstream and
 * downstream. Values enter a sink through onNext, are changed, dropped or rescheduled, and leave
 * through the forward calls. A subscriber may send values in or dispose from inside a forward
 * call, so sinks that keep state update it first and forward afterwards. Operators that listen to
 * further streams get those through innerNext, innerError and innerCompleted, tagged with a key.
 * share differs: one source object serves all its subscribers from a list.
 */
#pragma once

#include <cstdint>
#include <map>

#include "platform/rx/detail/Creation.h"
#include "platform/rx/detail/ObservableDecl.h"
#include "platform/rx/detail/ObserverList.h"

namespace rx {
namespace detail {

template <class T, class R, class F>
class MapSink final : public Sink<T, R> {
public:
    MapSink(std::shared_ptr<Observer<R>> down, F transform) : Sink<T, R>(std::move(down)), transform_(std::move(transform)) {}
    void onNext(const T& value) override {
        // The check comes first so that transform_, which may have side effects, does not run
        // after disposal.
        if (!this->isDisposed()) this->forwardNext(transform_(value));
    }

private:
    F transform_;
};

template <class T, class F>
class FilterSink final : public Sink<T> {
public:
    FilterSink(std::shared_ptr<Observer<T>> down, F predicate) : Sink<T>(std::move(down)), predicate_(std::move(predicate)) {}
    void onNext(const T& value) override {
        if (!this->isDisposed() && predicate_(value)) this->forwardNext(value);
    }

private:
    F predicate_;
};

template <class T, class R, class F>
class CompactMapSink final : public Sink<T, R> {
public:
    CompactMapSink(std::shared_ptr<Observer<R>> down, F transform)
        : Sink<T, R>(std::move(down)), transform_(std::move(transform)) {}
    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        // For a std::optional the test is for presence, so one holding 0 or false is still
        // forwarded; an empty one drops the value.
        if (const auto result = transform_(value)) this->forwardNext(*result);
    }

private:
    F transform_;
};

template <class T>
class SkipSink final : public Sink<T> {
public:
    SkipSink(std::shared_ptr<Observer<T>> down, int count) : Sink<T>(std::move(down)), remaining_(count) {}
    void onNext(const T& value) override {
        // With a count of 2, the first two values bring remaining_ to 0 and the third is the first
        // one forwarded. A count of zero or less skips nothing.
        if (remaining_ > 0)
            --remaining_;
        else
            this->forwardNext(value);
    }

private:
    int remaining_;
};

template <class T>
class TakeSink final : public Sink<T> {
public:
    TakeSink(std::shared_ptr<Observer<T>> down, int count) : Sink<T>(std::move(down)), remaining_(count) {}
    void onNext(const T& value) override {
        // A value accepted into the source by the subscriber of the last one finds nothing left to take.
        if (this->isDisposed() || remaining_ == 0) return;
        // Counted before forwarding, so a value sent in by the subscriber sees the reduced count.
        // With 1 remaining, the count drops to 0, the value goes out, and completion follows only
        // after the subscriber has had it.
        const bool last = --remaining_ == 0;
        this->forwardNext(value);
        if (last) this->forwardCompleted();
    }

private:
    int remaining_;
};

template <class T, class F>
class DistinctSink final : public Sink<T> {
public:
    DistinctSink(std::shared_ptr<Observer<T>> down, F same) : Sink<T>(std::move(down)), same_(std::move(same)) {}
    void onNext(const T& value) override {
        // Compares with the last value let through, so only neighbours count as duplicates: 1, 1,
        // 2, 1 gives 1, 2, 1. The first value passes without a call to same_, as last_ is still
        // empty.
        if (this->isDisposed() || (last_ && same_(*last_, value))) return;
        // Stored before forwarding, so that a value sent in by the subscriber is compared with
        // this one and not with its predecessor.
        last_ = value;
        this->forwardNext(value);
    }

private:
    F same_;
    std::optional<T> last_;
};

template <class T, class R, class F>
class ScanSink final : public Sink<T, R> {
public:
    ScanSink(std::shared_ptr<Observer<R>> down, R seed, F accumulator)
        : Sink<T, R>(std::move(down)), state_(std::move(seed)), accumulator_(std::move(accumulator)) {}
    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        // The seed itself is not emitted. With seed 0 and addition, 1, 2, 3 gives 1, 3, 6. The new
        // state is in place before forwarding, so a value sent in meanwhile accumulates on top of
        // it.
        state_ = accumulator_(std::as_const(state_), value);
        // A copy: a subscriber may send the next value in while the others still read this one.
        const R emitted = state_;
        this->forwardNext(emitted);
    }

private:
    R state_;
    F accumulator_;
};

// Runs a side action on one kind of event and passes all three kinds on. The action's signature
// decides which calls compile, and on_ decides which one runs. Both are needed: a generic callable
// may accept a value as well as an error, yet must run for the chosen event only.
template <class T, class F>
class DoSink final : public Sink<T> {
public:
    enum class On { next, error, completed };
    DoSink(std::shared_ptr<Observer<T>> down, On on, F action) : Sink<T>(std::move(down)), on_(on), action_(std::move(action)) {}
    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        if constexpr (std::is_invocable_v<F&, const T&>) {
            // The action runs ahead of the downstream, so its effects are visible to the
            // subscriber handling the same value.
            if (on_ == On::next) action_(value);
        }
        this->forwardNext(value);
    }
    void onError(const Error& error) override {
        if (this->isDisposed()) return;
        if constexpr (std::is_invocable_v<F&, const Error&>) {
            if (on_ == On::error) action_(error);
        }
        this->forwardError(error);
    }
    void onCompleted() override {
        if (this->isDisposed()) return;
        if constexpr (std::is_invocable_v<F&>) {
            if (on_ == On::completed) action_();
        }
        this->forwardCompleted();
    }

private:
    On on_;
    F action_;
};

// Switches to a replacement stream when the upstream fails. Values already forwarded stay
// delivered, and the replacement continues after them. An error from the replacement does not come
// back to handler_; it goes to the downstream.
template <class T, class F>
class CatchSink final : public Sink<T> {
public:
    CatchSink(std::shared_ptr<Observer<T>> down, F handler) : Sink<T>(std::move(down)), handler_(std::move(handler)) {}
    void onNext(const T& value) override { this->forwardNext(value); }
    void onError(const Error& error) override {
        // Keeps handler_ from running, and a replacement from being subscribed, for a subscription
        // that is already over.
        if (this->isDisposed()) return;
        // The replacement reports straight to the downstream; this sink stays as the handle that disposes it.
        this->replaceUpstream(handler_(error).asObservable().subscribe(this->downstream_));
    }

private:
    F handler_;
};

template <class T>
class CatchAndReturnSink final : public Sink<T> {
public:
    CatchAndReturnSink(std::shared_ptr<Observer<T>> down, T value) : Sink<T>(std::move(down)), value_(std::move(value)) {}
    void onNext(const T& value) override { this->forwardNext(value); }
    void onError(const Error&) override {
        // The downstream never sees the error: a source giving 1, 2 and then failing, with 9 as
        // value_, reads as 1, 2, 9, completed.
        this->forwardNext(value_);
        this->forwardCompleted();
    }

private:
    T value_;
};

// Latest value of a second stream, for withLatestFrom.
template <class T, class U, class F>
class WithLatestFromSink final : public Sink<T, std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
public:
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
    WithLatestFromSink(std::shared_ptr<Observer<R>> down, F combine) : Sink<T, R>(std::move(down)), combine_(std::move(combine)) {}

    // The other stream may end this sink while it is still being subscribed. Its handle then
    // arrives after disposal, and storing it would leave it undisposed, so it is disposed here at
    // once.
    void setOther(Disposable other) {
        if (this->isDisposed())
            other.dispose();
        else
            other_ = std::move(other);
    }

    void onNext(const T& value) override {
        // Only this stream triggers output. If the other gives a, then this one 1, then the other
        // b and c, then this one 2, the pairs combined are (1, a) and (2, c). Values arriving
        // before the other stream has spoken are dropped, not queued.
        if (!this->isDisposed() && latest_) this->forwardNext(combine_(value, *latest_));
    }
    void innerNext(Unit, const U& value) { latest_ = value; }
    void innerError(Unit, const Error& error) { this->forwardError(error); }
    // The end of the other stream does not end this one: its last value stays in latest_ and goes
    // on being combined.
    void innerCompleted(Unit) {}

private:
    void disposeResources() override { other_.dispose(); }

    F combine_;
    std::optional<U> latest_;
    Disposable other_;
};

template <class T>
class ObserveOnSink final : public Sink<T>, public std::enable_shared_from_this<ObserveOnSink<T>> {
public:
    ObserveOnSink(std::shared_ptr<Observer<T>> down, Scheduler scheduler) : Sink<T>(std::move(down)), scheduler_(scheduler) {}

    void onNext(const T& value) override {
        // The inline path forwards by reference and posts no task, so it needs neither the copy
        // nor the extra ownership below.
        if (scheduler_.runsInline()) return this->forwardNext(value);
        // The value is captured by copy because the reference is only good for this call, and self
        // keeps the sink alive until the task runs.
        scheduler_.schedule([self = this->shared_from_this(), value] { self->forwardNext(value); });
    }
    void onError(const Error& error) override {
        if (scheduler_.runsInline()) return this->forwardError(error);
        // Posted like the values; sent directly, the error would overtake values still waiting in
        // the scheduler.
        scheduler_.schedule([self = this->shared_from_this(), error] { self->forwardError(error); });
    }
    void onCompleted() override {
        if (scheduler_.runsInline()) return this->forwardCompleted();
        // Completion takes the same route as values, for the same reason as an error does.
        scheduler_.schedule([self = this->shared_from_this()] { self->forwardCompleted(); });
    }

private:
    Scheduler scheduler_;
};

// Inner streams of flatMap, each under its own key, and the count of those still running.
template <class T, class R, class F>
class FlatMapSink final : public Sink<T, R>, public std::enable_shared_from_this<FlatMapSink<T, R, F>> {
public:
    FlatMapSink(std::shared_ptr<Observer<R>> down, F transform, bool latestOnly)
        : Sink<T, R>(std::move(down)), transform_(std::move(transform)), latestOnly_(latestOnly) {}

    void onNext(const T& value) override {
        if (this->isDisposed()) return;
        auto inner = transform_(value).asObservable();
        // Must come before the new key is entered, or the new inner stream would be thrown out
        // with the old ones. It comes after transform_, so the previous inner stream is still
        // running while the next one is made.
        if (latestOnly_) disposeInners();
        // Keys are not reused, so a late call from a replaced inner stream cannot be mistaken for
        // one from its successor.
        const std::uint64_t key = nextKey_++;
        // The empty placeholder goes in before subscribing because an inner stream may answer at
        // once, and innerNext ignores keys not in the map. A stream that emits and completes while
        // subscribing is heard under its key, erases it, and the find below then misses.
        inners_.emplace(key, Disposable());
        auto subscription = subscribeInner(this->shared_from_this(), key, inner);
        // Gone from the map while subscribing: it ended, or (flatMapLatest) a newer value replaced it.
        if (auto it = inners_.find(key); it != inners_.end())
            it->second = std::move(subscription);
        else
            subscription.dispose();
    }
    void onError(const Error& error) override { this->forwardError(error); }
    void onCompleted() override {
        outerCompleted_ = true;
        // With inner streams still running, completion is left to innerCompleted.
        if (inners_.empty()) this->forwardCompleted();
    }

    // An inner stream that was replaced while it subscribed may still speak before its disposal: not heard.
    void innerNext(std::uint64_t key, const R& value) {
        if (inners_.contains(key)) this->forwardNext(value);
    }
    void innerError(std::uint64_t key, const Error& error) {
        if (inners_.contains(key)) this->forwardError(error);
    }
    void innerCompleted(std::uint64_t key) {
        // A missing key belongs to an inner stream that was replaced or disposed; its end must not
        // complete the result.
        if (inners_.erase(key) == 0) return;
        // If the outer stream has ended with two inner streams running, the first to finish leaves
        // one in the map and the second completes the result. While the outer stream lives, an
        // empty map is just a pause.
        if (outerCompleted_ && inners_.empty()) this->forwardCompleted();
    }

private:
    void disposeResources() override { disposeInners(); }
    void disposeInners() {
        // The map is emptied before anything is disposed. A disposal that calls back in then finds
        // no keys, so it is ignored, and it cannot disturb the loop, which walks the local map.
        auto inners = std::exchange(inners_, {});
        for (auto& [key, subscription] : inners) subscription.dispose();
    }

    F transform_;
    bool latestOnly_;
    bool outerCompleted_ = false;
    std::uint64_t nextKey_ = 0;
    std::map<std::uint64_t, Disposable> inners_;
};

// share(): one upstream subscription for every subscriber, the latest value replayed to each new one.
template <class T>
class ShareSource final : public Source<T>, public std::enable_shared_from_this<ShareSource<T>> {
public:
    explicit ShareSource(Observable<T> upstream) : upstream_(std::move(upstream)) {}

    Disposable subscribe(std::shared_ptr<Observer<T>> observer) override {
        // Serves purely as an identity for removal; it is not dereferenced.
        auto* key = observer.get();
        // Added before connecting, so that values the upstream sends during connect() reach this
        // first subscriber too.
        observers_.add(observer);
        if (latest_) {
            // Copied because onNext may lead to a new value or a disconnect, either of which
            // changes latest_ while the observer is reading.
            const T replay = *latest_;
            observer->onNext(replay);
        }
        if (!connection_) connect();
        // The handle holds the source weakly: keeping it does not keep the source alive, and
        // disposing it after the source is gone does nothing.
        return Disposable([weak = this->weak_from_this(), key] {
            if (auto self = weak.lock()) self->unsubscribe(key);
        });
    }

    void innerNext(Unit, const T& value) {
        // Recorded before emitting, so an observer that subscribes from inside emitNext is
        // replayed this value rather than the previous one.
        latest_ = value;
        observers_.emitNext(value);
    }
    void innerError(Unit, const Error& error) {
        // Disconnecting first means that an observer which subscribes again on hearing the error
        // finds no connection and no old value, and so starts a fresh upstream subscription.
        disconnect();
        observers_.emitError(error);
    }
    void innerCompleted(Unit) {
        disconnect();
        observers_.emitCompleted();
    }

private:
    void connect() {
        // Marked connected before subscribing, as the upstream may answer at once.
        connection_ = std::make_shared<Disposable>();
        // The local pointer identifies this attempt. If the upstream ends during subscribeInner,
        // disconnect() clears connection_, and a new subscriber may even have set another. The
        // pointers then differ, and the subscription just obtained belongs to nobody and is
        // disposed.
        auto connection = connection_;
        auto subscription = subscribeInner(this->shared_from_this(), Unit(), upstream_);
        if (connection_ == connection)
            *connection_ = std::move(subscription);
        else
            subscription.dispose();
    }
    void disconnect() {
        // Without this, a subscriber arriving after everyone had left would be replayed a value
        // from the ended connection.
        latest_.reset();
        // connection_ is cleared before the disposal, so a nested call finds nothing left to
        // dispose.
        if (auto connection = std::exchange(connection_, nullptr)) connection->dispose();
    }
    void unsubscribe(const Observer<T>* observer) {
        // Disposing a handle whose observer is already gone removes nothing and so cannot
        // disconnect. The last observer to leave drops the upstream, and the next to arrive
        // connects anew.
        if (observers_.remove(observer) && observers_.size() == 0) disconnect();
    }

    Observable<T> upstream_;
    ObserverList<T> observers_;
    std::optional<T> latest_;
    std::shared_ptr<Disposable> connection_;
};

}  // namespace detail

template <class T>
template <class F>
auto Observable<T>::map(F transform) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The lambda is not mutable, so its captures are const and transform is copied into the sink,
    // not moved. The same observable can thus be subscribed repeatedly, and a callable with its
    // own state starts fresh each time. The other operators here rely on this too.
    return detail::makeObservable<R>([upstream = *this, transform = std::move(transform)](std::shared_ptr<detail::Observer<R>> down) {
        return detail::subscribeSink<detail::MapSink<T, R, F>>(upstream, std::move(down), transform);
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::filter(F predicate) const {
    return detail::makeObservable<T>([upstream = *this, predicate = std::move(predicate)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::FilterSink<T, F>>(upstream, std::move(down), predicate);
    });
}

template <class T>
template <class F>
auto Observable<T>::compactMap(F transform) const
    -> Observable<typename detail::OptionalValue<std::decay_t<std::invoke_result_t<F&, const T&>>>::type> {
    using R = typename detail::OptionalValue<std::decay_t<std::invoke_result_t<F&, const T&>>>::type;
    return detail::makeObservable<R>([upstream = *this, transform = std::move(transform)](std::shared_ptr<detail::Observer<R>> down) {
        return detail::subscribeSink<detail::CompactMapSink<T, R, F>>(upstream, std::move(down), transform);
    });
}

template <class T>
template <class U>
auto Observable<T>::compactMap() const -> Observable<typename detail::OptionalValue<U>::type> {
    // The values are already optionals, so an identity transform is enough: CompactMapSink does
    // the dropping and unwrapping.
    return compactMap([](const T& value) -> const T& { return value; });
}

template <class T>
Observable<T> Observable<T>::skip(int count) const {
    return detail::makeObservable<T>([upstream = *this, count](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::SkipSink<T>>(upstream, std::move(down), count);
    });
}

template <class T>
Observable<T> Observable<T>::take(int count) const {
    // TakeSink completes only after passing a value on, so it needs a count of at least 1. Here
    // the upstream is not subscribed at all.
    if (count <= 0) return empty();
    return detail::makeObservable<T>([upstream = *this, count](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::TakeSink<T>>(upstream, std::move(down), count);
    });
}

template <class T>
Observable<T> Observable<T>::distinctUntilChanged() const {
    return distinctUntilChanged(std::equal_to<T>());
}

template <class T>
template <class F>
Observable<T> Observable<T>::distinctUntilChanged(F same) const {
    return detail::makeObservable<T>([upstream = *this, same = std::move(same)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::DistinctSink<T, F>>(upstream, std::move(down), same);
    });
}

template <class T>
Observable<T> Observable<T>::startWith(T value) const {
    return detail::makeObservable<T>([upstream = *this, value = std::move(value)](std::shared_ptr<detail::Observer<T>> down) {
        auto sink = std::make_shared<detail::ForwardSink<T>>(std::move(down));
        // Sent before the upstream is subscribed, so it precedes even values the upstream emits at
        // once. If the sink is disposed while handling it, the upstream is left unsubscribed.
        sink->onNext(value);
        if (!sink->isDisposed()) sink->setUpstream(upstream.subscribe(sink));
        return Disposable(std::move(sink));
    });
}

template <class T>
template <class R, class F>
Observable<R> Observable<T>::scan(R seed, F accumulator) const {
    return detail::makeObservable<R>(
        [upstream = *this, seed = std::move(seed), accumulator = std::move(accumulator)](std::shared_ptr<detail::Observer<R>> down) {
            // Each sink gets its own copy of seed, so subscribers accumulate independently.
            return detail::subscribeSink<detail::ScanSink<T, R, F>>(upstream, std::move(down), seed, accumulator);
        });
}

template <class T>
template <class U, class F>
auto Observable<T>::withLatestFrom(const Observable<U>& other, F combine) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
    using S = detail::WithLatestFromSink<T, U, F>;
    return detail::makeObservable<R>([upstream = *this, other, combine = std::move(combine)](std::shared_ptr<detail::Observer<R>> down) {
        auto sink = std::make_shared<S>(std::move(down), combine);
        // The other stream first, so that a value it holds is there for the first value of this one.
        sink->setOther(detail::subscribeInner(sink, Unit(), other));
        sink->setUpstream(upstream.subscribe(std::shared_ptr<detail::Observer<T>>(sink)));
        return Disposable(std::move(sink));
    });
}

template <class T>
template <class U>
Observable<U> Observable<T>::withLatestFrom(const Observable<U>& other) const {
    return withLatestFrom(other, [](const T&, const U& latest) { return latest; });
}

template <class T>
template <class U1, class U2>
Observable<std::tuple<U1, U2>> Observable<T>::withLatestFrom(const Observable<U1>& first,
                                                             const Observable<U2>& second) const {
    // combineLatest gives nothing until both streams have spoken, so values of this stream are
    // dropped until then.
    return withLatestFrom(combineLatest(first, second));
}

template <class T>
Observable<T> Observable<T>::share() const {
    // The source is made here, once per call, not per subscription. Subscribers share an upstream
    // subscription only through the same returned observable or its copies; calling share() twice
    // gives two independent ones.
    return Observable<T>(std::make_shared<detail::ShareSource<T>>(*this));
}

template <class T>
Observable<T> Observable<T>::observeOn(Scheduler scheduler) const {
    // No sink is needed when events would be forwarded on the spot anyway.
    if (scheduler == Scheduler::immediate()) return *this;
    return detail::makeObservable<T>([upstream = *this, scheduler](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::ObserveOnSink<T>>(upstream, std::move(down), scheduler);
    });
}

template <class T>
Observable<T> Observable<T>::subscribeOn(Scheduler scheduler) const {
    return detail::makeObservable<T>([upstream = *this, scheduler](std::shared_ptr<detail::Observer<T>> down) {
        auto sink = std::make_shared<detail::ForwardSink<T>>(std::move(down));
        // Moves the act of subscribing, not the delivery of events. The handle may be returned
        // before this task runs, so the sink can be disposed while it waits; the check then keeps
        // the upstream from being subscribed.
        scheduler.schedule([sink, upstream] {
            if (!sink->isDisposed()) sink->setUpstream(upstream.subscribe(sink));
        });
        return Disposable(std::move(sink));
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::catchError(F handler) const {
    return detail::makeObservable<T>([upstream = *this, handler = std::move(handler)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::CatchSink<T, F>>(upstream, std::move(down), handler);
    });
}

template <class T>
Observable<T> Observable<T>::catchAndReturn(T value) const {
    return detail::makeObservable<T>([upstream = *this, value = std::move(value)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::CatchAndReturnSink<T>>(upstream, std::move(down), value);
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::doOnNext(F action) const {
    using S = detail::DoSink<T, F>;
    return detail::makeObservable<T>([upstream = *this, action = std::move(action)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<S>(upstream, std::move(down), S::On::next, action);
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::doOnError(F action) const {
    using S = detail::DoSink<T, F>;
    return detail::makeObservable<T>([upstream = *this, action = std::move(action)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<S>(upstream, std::move(down), S::On::error, action);
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::doOnCompleted(F action) const {
    using S = detail::DoSink<T, F>;
    return detail::makeObservable<T>([upstream = *this, action = std::move(action)](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<S>(upstream, std::move(down), S::On::completed, action);
    });
}

template <class T>
template <class F>
auto Observable<T>::flatMap(F transform) const -> Observable<detail::StreamElement<std::invoke_result_t<F&, const T&>>> {
    using R = detail::StreamElement<std::invoke_result_t<F&, const T&>>;
    return detail::makeObservable<R>([upstream = *this, transform = std::move(transform)](std::shared_ptr<detail::Observer<R>> down) {
        // With false, inner streams run side by side and their values interleave as they arrive.
        return detail::subscribeSink<detail::FlatMapSink<T, R, F>>(upstream, std::move(down), transform, false);
    });
}

template <class T>
template <class F>
auto Observable<T>::flatMapLatest(F transform) const
    -> Observable<detail::StreamElement<std::invoke_result_t<F&, const T&>>> {
    using R = detail::StreamElement<std::invoke_result_t<F&, const T&>>;
    return detail::makeObservable<R>([upstream = *this, transform = std::move(transform)](std::shared_ptr<detail::Observer<R>> down) {
        // With true, a new value disposes the inner stream of the one before, so at most one stays
        // subscribed.
        return detail::subscribeSink<detail::FlatMapSink<T, R, F>>(upstream, std::move(down), transform, true);
    });
}

}  // namespace rx
