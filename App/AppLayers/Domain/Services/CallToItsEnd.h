#pragma once

#include <optional>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Single.h"
#include "platform/rx/Unit.h"

// Starts `call` at once and keeps it in `bag`, a service's, so that it runs to its end however long the screen
// that asked lives. The stream returned only listens: it tells how the call ended, also to a listener that comes
// after the end, and disposing it cancels nothing.
template <class T>
rx::Single<T> callToItsEnd(const rx::Single<T>& call, rx::DisposeBag& bag) {
    // How the call ended; `ended` stays false while it runs.
    struct Ending {
        bool ended = false;
        std::optional<T> value;
        std::optional<rx::Error> error;
    };
    const rx::BehaviorRelay<Ending> ending{Ending{}};
    call.subscribe([ending](const T& value) { ending.accept(Ending{.ended = true, .value = value, .error = {}}); },
                   [ending](const rx::Error& error) { ending.accept(Ending{.ended = true, .value = {}, .error = error}); })
        .disposed(bag);
    return rx::Single<T>::create([ending](rx::SingleObserver<T> observer) {
        return ending.asObservable()
            .filter([](const Ending& state) { return state.ended; })
            .take(1)
            .subscribe([observer](const Ending& ended) {
                if (ended.value)
                    observer.onSuccess(*ended.value);
                else
                    observer.onError(*ended.error);
            });
    });
}

inline rx::Completable callToItsEnd(const rx::Completable& call, rx::DisposeBag& bag) {
    return callToItsEnd(call.andThen(rx::Single<rx::Unit>::just(rx::Unit{})), bag).asCompletable();
}
