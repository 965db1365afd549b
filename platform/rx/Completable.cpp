/*
 * Nearly every function here passes its arguments to the wrapped Observable<Unit> and wraps the
 * stream that comes back, so timing, errors and disposal follow that stream. No Unit value is
 * produced along the way: the outcome is completion or an error.
 */
#include "platform/rx/Completable.h"

namespace rx {

Completable Completable::create(std::function<Disposable(CompletableObserver)> subscribe) {
    return Completable(Observable<Unit>::create(
        [subscribe = std::move(subscribe)](AnyObserver<Unit> observer) { return subscribe(CompletableObserver(observer)); }));
}

Completable Completable::empty() { return Completable(Observable<Unit>::empty()); }

Completable Completable::error(Error error) { return Completable(Observable<Unit>::error(std::move(error))); }

Completable Completable::never() { return Completable(Observable<Unit>::never()); }

// The factory's Completable is unwrapped to its stream, because the deferred stream underneath
// expects a factory of streams.
Completable Completable::deferred(std::function<Completable()> factory) {
    return Completable(Observable<Unit>::deferred([factory = std::move(factory)] { return factory().observable_; }));
}

// The null is the value callback, as there is no value to report. The stream takes onError before
// onCompleted, the reverse of the order here.
Disposable Completable::subscribe(std::function<void()> onCompleted, std::function<void(const Error&)> onError) const {
    return observable_.subscribe(nullptr, std::move(onError), std::move(onCompleted));
}

// Goes through the Observable<T> overload with T = Unit. Neither stream emits, so the result keeps
// the constructor's rule.
Completable Completable::andThen(const Completable& next) const { return Completable(andThen(next.observable_)); }

Completable Completable::doOnCompleted(std::function<void()> action) const {
    return Completable(observable_.doOnCompleted(std::move(action)));
}

Completable Completable::doOnError(std::function<void(const Error&)> action) const {
    return Completable(observable_.doOnError(std::move(action)));
}

Completable Completable::catchError(std::function<Completable(const Error&)> handler) const {
    return Completable(observable_.catchError(std::move(handler)));
}

Completable Completable::observeOn(Scheduler scheduler) const { return Completable(observable_.observeOn(scheduler)); }

Completable Completable::subscribeOn(Scheduler scheduler) const {
    return Completable(observable_.subscribeOn(scheduler));
}

Completable Completable::delay(platform::Duration dueTime) const { return Completable(observable_.delay(dueTime)); }

}  // namespace rx
