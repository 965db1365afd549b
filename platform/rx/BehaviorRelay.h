#pragma once

#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/detail/Subject.h"

namespace rx {

// A value relay: holds the latest value, gives it to each new subscriber, and passes on every accepted value,
// equal ones included. It never fails or completes. Copies share one relay.
template <class T>
class BehaviorRelay {
public:
    explicit BehaviorRelay(T initial) : subject_(std::make_shared<detail::ValueSubject<T>>(std::move(initial))) {}

    const T& value() const { return subject_->value(); }
    void accept(const T& value) const {
        // Keeps the relay alive while a subscriber destroys the relay's owner.
        const auto subject = subject_;
        subject->accept(value);
    }
    Observable<T> asObservable() const { return Observable<T>(subject_); }

private:
    std::shared_ptr<detail::ValueSubject<T>> subject_;
};

template <class T>
template <class U>
    requires std::constructible_from<U, const T&>
Disposable Observable<T>::bind(const BehaviorRelay<U>& relay) const {
    return subscribe([relay](const T& value) {
                         if constexpr (std::same_as<U, T>)
                             relay.accept(value);
                         else
                             relay.accept(U(value));
                     },
                     [](const Error& error) { detail::bindingError("behavior relay", error); });
}

}  // namespace rx
