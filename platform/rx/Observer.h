#pragma once

#include <memory>

#include "platform/rx/Error.h"
#include "platform/rx/detail/Sink.h"

namespace rx {

// The receiving end that `Observable<T>::create` hands to its subscribe closure. Copies share one subscription;
// after an error, a completion or a disposal, further calls do nothing.
template <class T>
class AnyObserver {
public:
    explicit AnyObserver(std::shared_ptr<detail::Observer<T>> observer) : observer_(std::move(observer)) {}

    void onNext(const T& value) const { observer_->onNext(value); }
    void onError(const Error& error) const { observer_->onError(error); }
    void onCompleted() const { observer_->onCompleted(); }

private:
    std::shared_ptr<detail::Observer<T>> observer_;
};

}  // namespace rx
