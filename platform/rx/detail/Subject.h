#pragma once

#include <optional>
#include <string>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/detail/ObserverList.h"
#include "platform/rx/detail/Sink.h"

namespace rx::detail {

// Relays keep no lock: their observers are views, view models and services, which live on the main thread.
inline void requireMainThread(const char* action) {
    if (!platform::isMainThread())
        platform::fatal(std::string("A relay was used off the main thread (") + action +
                        "); relays live on the main thread: bring values to it with observeOn(Scheduler::main())");
}

// The shared state behind a relay: its observers and, for a value relay, the current value.
template <class T>
class Subject : public Source<T>, public std::enable_shared_from_this<Subject<T>> {
public:
    Disposable subscribe(std::shared_ptr<Observer<T>> observer) override {
        requireMainThread("subscribe");
        auto* key = observer.get();
        observers_.add(observer);
        replay(*observer);
        return Disposable(std::make_shared<Subscription>(this->weak_from_this(), key));
    }

    void emit(const T& value) {
        requireMainThread("accept");
        observers_.emitNext(value);
    }

protected:
    virtual void replay(Observer<T>&) {}

private:
    // Holds the subject weakly: disposing after the relay is gone does nothing.
    class Subscription final : public DisposableBase {
    public:
        Subscription(std::weak_ptr<Subject> subject, const Observer<T>* observer)
            : subject_(std::move(subject)), observer_(observer) {}
        void dispose() override {
            if (auto subject = std::exchange(subject_, {}).lock()) subject->observers_.remove(observer_);
            ended();
        }

    private:
        std::weak_ptr<Subject> subject_;
        const Observer<T>* observer_;
    };

    ObserverList<T> observers_;
};

template <class T>
class ValueSubject final : public Subject<T> {
public:
    explicit ValueSubject(T value) : value_(std::move(value)) {}

    const T& value() const { return value_; }
    // Emits its own copy, which a handler that accepts again cannot change under the other observers.
    void accept(T value) {
        requireMainThread("accept");
        value_ = value;
        this->emit(value);
    }

private:
    void replay(Observer<T>& observer) override {
        // A copy: a handler may accept a new value while it reads this one.
        const T current = value_;
        observer.onNext(current);
    }

    T value_;
};

}  // namespace rx::detail
