/*
 * Models work that ends without a value as an Observable<Unit> that only completes or fails. The
 * private constructor doesn't check that rule, so each place that builds a Completable has to keep
 * it. The sinks below do the work at run time: one chains a second stream after a completion, the
 * other strips the values from an ordinary stream. The include at the end lets code that includes
 * only this header use the stream operators too.
 */
#pragma once

#include <functional>

#include "platform/core/Clock.h"
#include "platform/rx/detail/Creation.h"

namespace rx {

// The receiving end that `Completable::create` hands to its subscribe closure.
class CompletableObserver {
public:
    // This wrapper offers no way to pass a value on, which keeps a stream made by `create` free of
    // Unit values.
    explicit CompletableObserver(AnyObserver<Unit> observer) : observer_(std::move(observer)) {}
    void onCompleted() const { observer_.onCompleted(); }
    void onError(const Error& error) const { observer_.onError(error); }

private:
    AnyObserver<Unit> observer_;
};

// A single result without a value: it completes, or it fails.
class Completable {
public:
    using Element = Unit;

    static Completable create(std::function<Disposable(CompletableObserver)> subscribe);
    static Completable empty();
    static Completable error(Error error);
    static Completable never();
    static Completable deferred(std::function<Completable()> factory);

    // The handle has to be kept, for example in a DisposeBag: dropping it leaves the subscription
    // running with no means to end it early.
    [[nodiscard]] Disposable subscribe(std::function<void()> onCompleted,
                                       std::function<void(const Error&)> onError = nullptr) const;

    // Completes or fails without a value.
    Observable<Unit> asObservable() const { return observable_; }

    // Then `next`, once this one has completed; an error skips it.
    Completable andThen(const Completable& next) const;
    template <class T>
    Single<T> andThen(const Single<T>& next) const;
    template <class T>
    Observable<T> andThen(const Observable<T>& next) const;

    Completable doOnCompleted(std::function<void()> action) const;
    Completable doOnError(std::function<void(const Error&)> action) const;
    Completable catchError(std::function<Completable(const Error&)> handler) const;
    Completable observeOn(Scheduler scheduler) const;
    Completable subscribeOn(Scheduler scheduler) const;
    Completable delay(platform::Duration dueTime) const;

private:
    // Observable and Single need the private constructor, for ignoreElements and
    // flatMapCompletable.
    template <class>
    friend class Observable;
    template <class>
    friend class Single;
    // `observable` must never emit a value.
    explicit Completable(Observable<Unit> observable) : observable_(std::move(observable)) {}

    Observable<Unit> observable_;
};

namespace detail {

// Ignores the values of the first stream; its completion subscribes the downstream to the second.
template <class T, class Next>
class AndThenSink final : public Sink<T, typename Next::Element> {
public:
    AndThenSink(std::shared_ptr<Observer<typename Next::Element>> down, Next next)
        : Sink<T, typename Next::Element>(std::move(down)), next_(std::move(next)) {}
    void onNext(const T&) override {}
    void onCompleted() override {
        // A completion that comes after disposal must not start the second stream, or work would
        // begin for a subscriber that has left.
        if (this->isDisposed()) return;
        // The downstream is handed directly to the second stream, so that stream's values and its
        // end bypass this sink. The new subscription becomes the upstream in place of the finished
        // one.
        this->replaceUpstream(next_.subscribe(this->downstream_));
    }

private:
    Next next_;
};

template <class T>
class IgnoreElementsSink final : public Sink<T, Unit> {
public:
    using Sink<T, Unit>::Sink;
    // Only values are dropped here; the end of the stream is left to the base class. A stream of
    // 1, 2 and completion becomes a bare completion.
    void onNext(const T&) override {}
};

}  // namespace detail

template <class T>
Observable<T> Completable::andThen(const Observable<T>& next) const {
    // Both streams are captured by value, so the result can outlive this Completable.
    return detail::makeObservable<T>([first = observable_, next](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::AndThenSink<Unit, Observable<T>>>(first, std::move(down), next);
    });
}

template <class T>
Single<T> Completable::andThen(const Single<T>& next) const {
    // The first stream adds no value, so the total stays at the one value of `next`, or an error
    // from either.
    return Single<T>(andThen(next.asObservable()));
}

template <class T>
Completable Observable<T>::ignoreElements() const {
    return Completable(detail::makeObservable<Unit>([upstream = *this](std::shared_ptr<detail::Observer<Unit>> down) {
        return detail::subscribeSink<detail::IgnoreElementsSink<T>>(upstream, std::move(down));
    }));
}

}  // namespace rx

#include "platform/rx/Observable.h"
