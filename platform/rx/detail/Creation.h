/*
 * Builds streams from closures and joins the end of a chain to the closures that consume it. A
 * factory wraps its subscribe closure in a source, and nothing runs until subscribe() hands that
 * source an observer. Values then travel down to a ClosureObserver while the upstream's handle
 * travels back into it, so disposing the returned handle reaches up the chain. A source may emit,
 * and even end, before its subscribe returns. Binding is a subscription whose error handler stops
 * the program.
 */
#pragma once

#include <string>

#include "platform/core/Fatal.h"
#include "platform/rx/detail/ObservableDecl.h"

namespace rx {
namespace detail {

// The end of a chain: calls the subscriber's closures, and lets them go (with what they captured) once the
// subscription has ended or been disposed, though its handle may live on in a bag.
template <class T>
class ClosureObserver final : public Observer<T>, public DisposableBase {
public:
    ClosureObserver(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                    std::function<void()> onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

    // The source may have ended this observer inside its subscribe call, before there was a handle
    // to keep; the slot then disposes the handle instead of storing it.
    void setUpstream(Disposable upstream) { upstream_.set(std::move(upstream), disposed_); }
    // The exchange lets one caller through, so teardown runs once. With calls_ above zero a value
    // handler is still on the stack, and releasing the closures is left to onNext.
    void dispose() override {
        if (disposed_.exchange(true)) return;
        upstream_.take().dispose();
        if (calls_ == 0) releaseClosures();
        ended();
    }

    void onNext(const T& value) override {
        if (disposed_ || !onNext_) return;
        // A handler that disposes its own subscription must not destroy itself while it runs.
        ++calls_;
        onNext_(value);
        // With a nested emission calls_ goes 1, 2, 1, 0; only the return to 0 may release the
        // closures, since until then an outer call still runs inside onNext_.
        if (--calls_ == 0 && disposed_) releaseClosures();
    }
    void onError(const Error& error) override {
        if (disposed_) return;
        // Taken out before dispose(), which could otherwise release it uncalled. It runs last,
        // when the upstream has been disposed; without a handler the error is dropped.
        const auto handler = std::move(onError_);
        dispose();
        if (handler) handler(error);
    }
    void onCompleted() override {
        if (disposed_) return;
        const auto handler = std::move(onCompleted_);
        dispose();
        if (handler) handler();
    }

private:
    void releaseClosures() {
        // Moved out first: what the closures captured may call back into this observer as it goes.
        auto onNext = std::move(onNext_);
        auto onError = std::move(onError_);
        auto onCompleted = std::move(onCompleted_);
        // A moved-from std::function has an unspecified value, so each is emptied explicitly;
        // onNext tests for that.
        onNext_ = nullptr;
        onError_ = nullptr;
        onCompleted_ = nullptr;
    }

    std::function<void(const T&)> onNext_;
    std::function<void(const Error&)> onError_;
    std::function<void()> onCompleted_;
    std::atomic<bool> disposed_{false};
    int calls_ = 0;
    UpstreamSlot upstream_;
};

template <class T, class Subscribe>
Observable<T> makeObservable(Subscribe subscribe) {
    return Observable<T>(std::make_shared<ClosureSource<T, Subscribe>>(std::move(subscribe)));
}

[[noreturn]] inline void bindingError(std::string_view target, const Error& error) {
    platform::fatal("Binding error to " + std::string(target) + ": " + error.description());
}

}  // namespace detail

template <class T>
Observable<T> Observable<T>::create(std::function<Disposable(AnyObserver<T>)> subscribe) {
    return detail::makeObservable<T>([subscribe = std::move(subscribe)](std::shared_ptr<detail::Observer<T>> down) {
        auto sink = std::make_shared<detail::ForwardSink<T>>(std::move(down));
        // If the closure ends the sink before returning, the slot disposes the returned work at
        // once, so its cancellation still runs.
        sink->setUpstream(subscribe(AnyObserver<T>(sink)));
        return Disposable(std::move(sink));
    });
}

template <class T>
Observable<T> Observable<T>::just(T value) {
    return detail::makeObservable<T>([value = std::move(value)](std::shared_ptr<detail::Observer<T>> down) {
        // Both events arrive before the subscriber has its handle, which leaves nothing to cancel:
        // the handle is empty.
        down->onNext(value);
        down->onCompleted();
        return Disposable();
    });
}

template <class T>
Observable<T> Observable<T>::empty() {
    return detail::makeObservable<T>([](std::shared_ptr<detail::Observer<T>> down) {
        down->onCompleted();
        return Disposable();
    });
}

template <class T>
Observable<T> Observable<T>::error(Error error) {
    return detail::makeObservable<T>([error = std::move(error)](std::shared_ptr<detail::Observer<T>> down) {
        down->onError(error);
        return Disposable();
    });
}

template <class T>
Observable<T> Observable<T>::never() {
    return detail::makeObservable<T>([](const std::shared_ptr<detail::Observer<T>>&) { return Disposable(); });
}

template <class T>
Observable<T> Observable<T>::deferred(std::function<Observable()> factory) {
    return detail::makeObservable<T>([factory = std::move(factory)](std::shared_ptr<detail::Observer<T>> down) {
        return factory().subscribe(std::move(down));
    });
}

template <class T>
Disposable Observable<T>::subscribe(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                                    std::function<void()> onCompleted) const {
    auto observer =
        std::make_shared<detail::ClosureObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
    observer->setUpstream(source_->subscribe(observer));
    return Disposable(std::move(observer));
}

template <class T>
template <class Target>
    requires detail::BindingTarget<Target, T>
Disposable Observable<T>::bind(const Target& target) const {
    using U = typename Target::Element;
    // A target that has both methods gets accept.
    const auto deliver = [](const Target& to, const U& value) {
        if constexpr (requires { to.accept(value); })
            to.accept(value);
        else
            to.onNext(value);
    };
    // The closure keeps its own copy of the target. No completion handler is given, so completion
    // ends the binding without telling the target.
    return subscribe(
        [target, deliver](const T& value) {
            if constexpr (std::same_as<U, T>)
                deliver(target, value);
            else
                deliver(target, U(value));
        },
        [](const Error& error) { detail::bindingError(Target::bindingName, error); });
}

template <class T>
Disposable Observable<T>::bind(std::function<void(const T&)> onNext) const {
    return subscribe(std::move(onNext), [](const Error& error) { detail::bindingError("observer", error); });
}

}  // namespace rx
