#pragma once

#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/detail/Subject.h"

namespace rx {

// An event relay: passes each accepted value to the current subscribers; a value that nobody receives is
// dropped. It never fails or completes. Copies share one relay; like every stream, it lives on the main thread.
template <class T>
class PublishRelay {
public:
    PublishRelay() : subject_(std::make_shared<detail::Subject<T>>()) {}

    // Takes its own copy: a subscriber may change or free what the caller passed before the others see it.
    void accept(T value) const {
        // Keeps the relay alive while a subscriber destroys the relay's owner.
        const auto subject = subject_;
        subject->emit(value);
    }
    Observable<T> asObservable() const { return Observable<T>(subject_); }

private:
    std::shared_ptr<detail::Subject<T>> subject_;
};

template <class T>
template <class U>
    requires std::constructible_from<U, const T&>
Disposable Observable<T>::bind(const PublishRelay<U>& relay) const {
    return subscribe([relay](const T& value) {
                         if constexpr (std::same_as<U, T>)
                             relay.accept(value);
                         else
                             relay.accept(U(value));
                     },
                     [](const Error& error) { detail::bindingError("publish relay", error); });
}

}  // namespace rx
