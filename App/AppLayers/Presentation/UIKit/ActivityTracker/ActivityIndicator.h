#pragma once

#include <memory>
#include <mutex>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"

// One busy flag over several streams: true while at least one tracked stream is subscribed and has not ended.
// Tracked streams may start and end on any thread; the flag is delivered on the main thread, starts with the
// current state and never repeats a value.
class ActivityIndicator : public std::enable_shared_from_this<ActivityIndicator> {
public:
    static std::shared_ptr<ActivityIndicator> create() {
        return std::shared_ptr<ActivityIndicator>(new ActivityIndicator());
    }

    // The source's elements, error and completion, unchanged; each subscription counts once until it ends or is
    // disposed.
    template <class T>
    rx::Observable<T> trackActivity(const rx::Observable<T>& source);

    rx::Observable<bool> asObservable() const { return loading_; }

protected:
    ActivityIndicator();

private:
    void increment();
    void decrement();
    // Publishes the count on the main thread, in the order of the changes.
    void publish(int count);

    std::recursive_mutex lock_;
    int count_ = 0;
    rx::BehaviorRelay<int> relay_{0};
    rx::Observable<bool> loading_;
};

template <class T>
rx::Observable<T> ActivityIndicator::trackActivity(const rx::Observable<T>& source) {
    return rx::Observable<T>::create([self = shared_from_this(), source](rx::AnyObserver<T> observer) {
        self->increment();
        // Copies share one disposal: the count falls once, at the end or at the dispose, whichever comes first.
        rx::Disposable token([self] { self->decrement(); });
        auto subscription = source.subscribe([observer](const T& value) { observer.onNext(value); },
                                             [observer, token](const rx::Error& error) mutable {
                                                 observer.onError(error);
                                                 token.dispose();
                                             },
                                             [observer, token]() mutable {
                                                 observer.onCompleted();
                                                 token.dispose();
                                             });
        return rx::Disposable([subscription, token]() mutable {
            subscription.dispose();
            token.dispose();
        });
    });
}
