#pragma once

#include <optional>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Single.h"
#include "platform/rx/Unit.h"

// How a call ended, told to whoever listens, also to a listener that comes after the end. Copies share it.
template <class T>
class CallEnding {
public:
    void succeed(const T& value) const { state_.accept(State{.ended = true, .value = value, .error = {}}); }
    void fail(const rx::Error& error) const { state_.accept(State{.ended = true, .value = {}, .error = error}); }

    // Tells how the call ended, once it has; disposing it cancels nothing.
    rx::Single<T> listen() const {
        return rx::Single<T>::create([state = state_](rx::SingleObserver<T> observer) {
            return state.asObservable()
                .filter([](const State& now) { return now.ended; })
                .take(1)
                .subscribe([observer](const State& ended) {
                    if (ended.value)
                        observer.onSuccess(*ended.value);
                    else
                        observer.onError(*ended.error);
                });
        });
    }

private:
    // `ended` stays false while the call runs.
    struct State {
        bool ended = false;
        std::optional<T> value;
        std::optional<rx::Error> error;
    };
    rx::BehaviorRelay<State> state_{State{}};
};

// Starts `call` at once and keeps it in `bag`, a service's, so that it runs to its end however long the screen
// that asked lives. The stream returned only listens: it tells how the call ended, also to a listener that comes
// after the end, and disposing it cancels nothing.
template <class T>
rx::Single<T> callToItsEnd(const rx::Single<T>& call, rx::DisposeBag& bag) {
    const CallEnding<T> ending;
    call.subscribe([ending](const T& value) { ending.succeed(value); },
                   [ending](const rx::Error& error) { ending.fail(error); })
        .disposed(bag);
    return ending.listen();
}

inline rx::Completable callToItsEnd(const rx::Completable& call, rx::DisposeBag& bag) {
    return callToItsEnd(call.andThen(rx::Single<rx::Unit>::just(rx::Unit{})), bag).asCompletable();
}
