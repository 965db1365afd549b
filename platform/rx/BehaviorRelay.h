#pragma once

#include <memory>
#include <string_view>

#include "platform/rx/Observable.h"
#include "platform/rx/detail/Subject.h"

namespace rx {

// A value relay: holds the latest value, gives it to each new subscriber, and passes on every accepted value,
// equal ones included. It never fails or completes. Copies share one relay; like every stream, it lives on the
// main thread.
template <class T>
class BehaviorRelay {
public:
    using Element = T;
    static constexpr std::string_view bindingName = "behavior relay";

    explicit BehaviorRelay(T initial) : subject_(std::make_shared<detail::ValueSubject<T>>(std::move(initial))) {}

    // Valid until the next accept.
    const T& value() const { return subject_->value(); }
    void accept(T value) const {
        // Keeps the relay alive while a subscriber destroys the relay's owner.
        const auto subject = subject_;
        subject->accept(std::move(value));
    }
    Observable<T> asObservable() const { return Observable<T>(subject_); }

private:
    std::shared_ptr<detail::ValueSubject<T>> subject_;
};

}  // namespace rx
