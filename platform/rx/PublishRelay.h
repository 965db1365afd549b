#pragma once

#include <memory>
#include <string_view>

#include "platform/rx/Observable.h"
#include "platform/rx/detail/Subject.h"

namespace rx {

// An event relay: passes each accepted value to the current subscribers; a value that nobody receives is
// dropped. It never fails or completes. Copies share one relay; like every stream, it lives on the main thread.
template <class T>
class PublishRelay {
public:
    using Element = T;
    static constexpr std::string_view bindingName = "publish relay";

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

}  // namespace rx
