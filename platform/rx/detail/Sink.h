#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/rx/Disposable.h"
#include "platform/rx/Error.h"

// The moving parts behind Observable. A subscription is a chain of sinks: each receives from the one upstream
// and forwards downstream. Whoever calls into a sink holds a strong reference to it for the call, so a sink may
// be disposed from inside its own callback. A sink that ends or is disposed never calls downstream again.
namespace rx::detail {

template <class T>
class Observer {
public:
    virtual ~Observer() = default;
    virtual void onNext(const T& value) = 0;
    virtual void onError(const Error& error) = 0;
    virtual void onCompleted() = 0;
};

template <class T>
class Source {
public:
    virtual ~Source() = default;
    virtual Disposable subscribe(std::shared_ptr<Observer<T>> observer) = 0;
};

// A source whose subscribe is a closure; every operator is one of these.
template <class T, class Subscribe>
class ClosureSource final : public Source<T> {
public:
    explicit ClosureSource(Subscribe subscribe) : subscribe_(std::move(subscribe)) {}
    Disposable subscribe(std::shared_ptr<Observer<T>> observer) override { return subscribe_(std::move(observer)); }

private:
    Subscribe subscribe_;
};

// Where a sink or observer keeps the handle of its upstream. The upstream's subscribe may end the subscription on
// another thread before it returns that handle; whichever of the two comes second disposes the handle, which a
// subscription that has ended would otherwise keep, and with it the whole chain in a cycle.
class UpstreamSlot {
public:
    // `ended` is the owner's flag, set before its end takes the handle out.
    void set(Disposable upstream, const std::atomic<bool>& ended) {
        {
            const std::lock_guard lock(mutex_);
            if (!ended.load()) {
                upstream_ = std::move(upstream);
                return;
            }
        }
        upstream.dispose();
    }
    Disposable take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(upstream_, Disposable());
    }

private:
    std::mutex mutex_;
    Disposable upstream_;
};

// The downstream half of a sink: forwards events and ends the subscription on the first terminal event.
template <class Out>
class Forwarder : public DisposableBase {
public:
    explicit Forwarder(std::shared_ptr<Observer<Out>> downstream) : downstream_(std::move(downstream)) {}

    void setUpstream(Disposable upstream) { upstream_.set(std::move(upstream), disposed_); }

    // Moves to a new upstream (catch, andThen), ending the old one.
    void replaceUpstream(Disposable upstream) {
        upstream_.take().dispose();
        setUpstream(std::move(upstream));
    }

    void dispose() final {
        if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
        upstream_.take().dispose();
        disposeResources();
        ended();
    }

    bool isDisposed() const { return disposed_.load(std::memory_order_acquire); }

protected:
    // Ends what the sink holds besides its upstream: timers, inner subscriptions.
    virtual void disposeResources() {}

    void forwardNext(const Out& value) {
        if (!isDisposed()) downstream_->onNext(value);
    }
    void forwardError(const Error& error) {
        if (isDisposed()) return;
        dispose();
        downstream_->onError(error);
    }
    void forwardCompleted() {
        if (isDisposed()) return;
        dispose();
        downstream_->onCompleted();
    }

    // Kept until the sink dies: the downstream may be running when this sink is disposed.
    const std::shared_ptr<Observer<Out>> downstream_;

private:
    std::atomic<bool> disposed_{false};
    UpstreamSlot upstream_;
};

// A sink with one upstream; by default errors and completion pass through.
template <class In, class Out = In>
class Sink : public Observer<In>, public Forwarder<Out> {
public:
    using Forwarder<Out>::Forwarder;
    void onError(const Error& error) override { this->forwardError(error); }
    void onCompleted() override { this->forwardCompleted(); }
};

// Passes everything through unchanged; used where a subscription needs a handle of its own (create, deferred).
template <class T>
class ForwardSink final : public Sink<T> {
public:
    using Sink<T>::Sink;
    void onNext(const T& value) override { this->forwardNext(value); }
};

// Subscribes a sink of type S (built from the downstream and `args`) to `upstream`.
template <class S, class Upstream, class Downstream, class... Args>
Disposable subscribeSink(const Upstream& upstream, Downstream downstream, Args&&... args) {
    auto sink = std::make_shared<S>(std::move(downstream), std::forward<Args>(args)...);
    sink->setUpstream(upstream.subscribe(std::shared_ptr<Observer<typename Upstream::Element>>(sink)));
    return Disposable(std::move(sink));
}

// One of several upstreams of a parent sink (combineLatest, merge, flatMap, ...): forwards to the parent with
// its key, so that the parent knows which upstream spoke.
template <class T, class Parent, class Key>
class InnerObserver final : public Observer<T>, public DisposableBase {
public:
    InnerObserver(std::shared_ptr<Parent> parent, Key key) : parent_(std::move(parent)), key_(key) {}

    void setUpstream(Disposable upstream) { upstream_.set(std::move(upstream), disposed_); }
    void dispose() override {
        if (disposed_.exchange(true)) return;
        upstream_.take().dispose();
        ended();
    }

    void onNext(const T& value) override {
        if (!disposed_) parent_->innerNext(key_, value);
    }
    void onError(const Error& error) override {
        if (disposed_) return;
        dispose();
        parent_->innerError(key_, error);
    }
    void onCompleted() override {
        if (disposed_) return;
        dispose();
        parent_->innerCompleted(key_);
    }

private:
    const std::shared_ptr<Parent> parent_;
    const Key key_;
    std::atomic<bool> disposed_{false};
    UpstreamSlot upstream_;
};

template <class Parent, class Key, class Upstream>
Disposable subscribeInner(const std::shared_ptr<Parent>& parent, Key key, const Upstream& upstream) {
    using T = typename Upstream::Element;
    auto inner = std::make_shared<InnerObserver<T, Parent, Key>>(parent, key);
    inner->setUpstream(upstream.subscribe(std::shared_ptr<Observer<T>>(inner)));
    return Disposable(std::move(inner));
}

}  // namespace rx::detail
