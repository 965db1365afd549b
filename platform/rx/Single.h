/*
 * Represents one result as a stream that emits a single value and then completes, or fails. The
 * operators run the matching operator of the wrapped Observable<T> and wrap its result without
 * counting values, so each has to preserve that shape by itself. A stream of unknown length enters
 * through asSingle instead, whose sink counts the values while it runs.
 */
#pragma once

#include <functional>

#include "platform/rx/Completable.h"
#include "platform/rx/detail/Creation.h"

namespace rx {

// The receiving end that `Single<T>::create` hands to its subscribe closure; only its first call counts.
template <class T>
class SingleObserver {
public:
    explicit SingleObserver(AnyObserver<T> observer) : observer_(std::move(observer)) {}
    // The value has to go first, since completion closes the observer. After onSuccess(5), a call
    // of onSuccess(6) or onError does nothing.
    void onSuccess(const T& value) const {
        observer_.onNext(value);
        observer_.onCompleted();
    }
    void onError(const Error& error) const { observer_.onError(error); }

private:
    AnyObserver<T> observer_;
};

// Exactly one result: a value or an error. Disposing the subscription cancels the work behind it.
template <class T>
class Single {
public:
    using Element = T;

    static Single create(std::function<Disposable(SingleObserver<T>)> subscribe) {
        return Single(Observable<T>::create([subscribe = std::move(subscribe)](AnyObserver<T> observer) {
            return subscribe(SingleObserver<T>(std::move(observer)));
        }));
    }
    static Single just(T value) { return Single(Observable<T>::just(std::move(value))); }
    static Single error(Error error) { return Single(Observable<T>::error(std::move(error))); }
    static Single never() { return Single(Observable<T>::never()); }
    static Single deferred(std::function<Single()> factory) {
        return Single(Observable<T>::deferred([factory = std::move(factory)] { return factory().observable_; }));
    }

    [[nodiscard]] Disposable subscribe(std::function<void(const T&)> onSuccess,
                                       std::function<void(const Error&)> onError = nullptr) const {
        // No completion callback is passed: the value already marks the end.
        return observable_.subscribe(std::move(onSuccess), std::move(onError));
    }

    Observable<T> asObservable() const { return observable_; }
    // The value is dropped, which the Completable constructor requires; success shows as
    // completion and an error stays an error.
    Completable asCompletable() const { return observable_.ignoreElements(); }

    template <class F>
    auto map(F transform) const -> Single<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        // One value in gives one value out. The decay removes const and references, so a transform
        // that returns `const std::string&` yields a Single<std::string>. Building a Single of
        // another type is why all Singles are friends of each other.
        return Single<std::decay_t<std::invoke_result_t<F&, const T&>>>(observable_.map(std::move(transform)));
    }
    // `transform(value)` returns a Single<R>.
    template <class F>
    auto flatMap(F transform) const -> Single<detail::StreamElement<std::invoke_result_t<F&, const T&>>> {
        // One outer value starts one inner Single, so at most one value comes out and the shape
        // holds.
        return Single<detail::StreamElement<std::invoke_result_t<F&, const T&>>>(
            observable_.flatMap(std::move(transform)));
    }
    // `transform(value)` returns a Completable.
    template <class F>
    Completable flatMapCompletable(F transform) const {
        // The inner Completable emits nothing, so the flattened stream has no values, and it
        // completes only when the inner work does.
        return Completable(observable_.flatMap(std::move(transform)));
    }
    template <class F>
    Single doOnSuccess(F action) const {
        return Single(observable_.doOnNext(std::move(action)));
    }
    template <class F>
    Single doOnError(F action) const {
        return Single(observable_.doOnError(std::move(action)));
    }
    // `handler(error)` returns the Single to continue with.
    template <class F>
    Single catchError(F handler) const {
        return Single(observable_.catchError(std::move(handler)));
    }
    // An error is replaced by `value`, so the subscriber still gets one result.
    Single catchAndReturn(T value) const { return Single(observable_.catchAndReturn(std::move(value))); }
    Single observeOn(Scheduler scheduler) const { return Single(observable_.observeOn(scheduler)); }
    Single subscribeOn(Scheduler scheduler) const { return Single(observable_.subscribeOn(scheduler)); }
    Single delay(platform::Duration dueTime) const { return Single(observable_.delay(dueTime)); }

private:
    template <class>
    friend class Observable;
    template <class>
    friend class Single;
    // Completable::andThen builds its Single through the private constructor.
    friend class Completable;
    // `observable` must emit one value and complete, or fail.
    explicit Single(Observable<T> observable) : observable_(std::move(observable)) {}

    Observable<T> observable_;
};

namespace detail {

// Holds the first value back until the upstream completes, because only then is it known to be the
// only one. 7 and completion give 7 and completion; 7 and 8 give moreThanOneElement, and the 7 is
// never delivered; completion alone gives noElements. An upstream that never completes delivers
// nothing, even after a value.
template <class T>
class AsSingleSink final : public Sink<T> {
public:
    using Sink<T>::Sink;
    void onNext(const T& value) override {
        // A value that arrives after disposal is neither stored nor reported as one too many.
        if (this->isDisposed()) return;
        // Fails at the second value, without waiting for the upstream to complete.
        if (value_) return this->forwardError(SequenceError{SequenceError::Kind::moreThanOneElement});
        value_ = value;
    }
    void onCompleted() override {
        if (this->isDisposed()) return;
        if (!value_) return this->forwardError(SequenceError{SequenceError::Kind::noElements});
        this->forwardNext(*value_);
        this->forwardCompleted();
    }

private:
    std::optional<T> value_;
};

}  // namespace detail

template <class T>
Single<T> Observable<T>::asSingle() const {
    // The sink is made inside the closure, so the held value belongs to one subscription and isn't
    // shared through the Single.
    return Single<T>(detail::makeObservable<T>([upstream = *this](std::shared_ptr<detail::Observer<T>> down) {
        return detail::subscribeSink<detail::AsSingleSink<T>>(upstream, std::move(down));
    }));
}

}  // namespace rx

#include "platform/rx/Observable.h"
