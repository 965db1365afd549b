/*
 * Joins several streams into one by pairing latest values, by pairing values in order, or by
 * passing them all through. Each free function builds one sink per subscription and subscribes it
 * to the sources in order, tagging their events with the source's index. The sink keeps the
 * subscriptions and disposes them together. A source may emit, fail or end while later ones are
 * still unsubscribed, so the sinks must be ready before the first subscription.
 */
#pragma once

#include <array>
#include <deque>
#include <utility>

#include "platform/rx/detail/Creation.h"
#include "platform/rx/detail/ObservableDecl.h"

namespace rx {
namespace detail {

template <std::size_t I>
using Index = std::integral_constant<std::size_t, I>;

// Subscribes `sink` to each source under its index; a source that fails at once ends the rest unsubscribed.
template <class S, class... Ts, std::size_t... Is>
void subscribeAll(const std::shared_ptr<S>& sink, const std::tuple<Observable<Ts>...>& sources,
                  std::index_sequence<Is...>) {
    ((sink->setSubscription(Is, sink->isDisposed() ? Disposable() : subscribeInner(sink, Index<Is>(), std::get<Is>(sources)))),
     ...);
}

template <class Out, std::size_t N>
class MultiSink : public Forwarder<Out> {
public:
    using Forwarder<Out>::Forwarder;
    // A source can end the sink during its own subscription; its handle then comes too late for
    // disposeResources and is disposed here.
    void setSubscription(std::size_t index, Disposable subscription) {
        if (this->isDisposed())
            subscription.dispose();
        else
            subscriptions_[index] = std::move(subscription);
    }

protected:
    void disposeResources() override {
        for (auto& subscription : subscriptions_) subscription.dispose();
    }

    std::array<Disposable, N> subscriptions_;
};

template <class... Ts>
class CombineLatestSink final : public MultiSink<std::tuple<Ts...>, sizeof...(Ts)> {
public:
    using MultiSink<std::tuple<Ts...>, sizeof...(Ts)>::MultiSink;

    template <std::size_t I, class V>
    void innerNext(Index<I>, const V& value) {
        // Two phases: until every source has spoken, values gather in pending_; from then on
        // latest_ is updated in place. The optionals let Ts lack a default constructor. With two
        // sources, 1, 2, a, b gives (2, a) and (2, b).
        if (latest_) {
            std::get<I>(*latest_) = value;
        } else {
            std::get<I>(pending_) = value;
            if (!allPending(std::index_sequence_for<Ts...>())) return;
            latest_.emplace(takePending(std::index_sequence_for<Ts...>()));
        }
        // A copy: a subscriber may send a value in, changing the latest ones, while the others still read these.
        const std::tuple<Ts...> combined = *latest_;
        this->forwardNext(combined);
    }
    template <std::size_t I>
    void innerError(Index<I>, const Error& error) {
        this->forwardError(error);
    }
    template <std::size_t I>
    void innerCompleted(Index<I>) {
        // A source that ends without a value means no combination can ever come.
        const bool hadValue = latest_ || std::get<I>(pending_).has_value();
        if (++completed_ == sizeof...(Ts) || !hadValue) this->forwardCompleted();
    }

private:
    template <std::size_t... Is>
    bool allPending(std::index_sequence<Is...>) const {
        return (std::get<Is>(pending_).has_value() && ...);
    }
    template <std::size_t... Is>
    std::tuple<Ts...> takePending(std::index_sequence<Is...>) {
        // Requires allPending to have held, as each optional is dereferenced unchecked.
        std::tuple<Ts...> values(std::move(*std::get<Is>(pending_))...);
        pending_ = {};
        return values;
    }

    std::tuple<std::optional<Ts>...> pending_;
    std::optional<std::tuple<Ts...>> latest_;
    std::size_t completed_ = 0;
};

template <class... Ts>
class ZipSink final : public MultiSink<std::tuple<Ts...>, sizeof...(Ts)> {
public:
    using MultiSink<std::tuple<Ts...>, sizeof...(Ts)>::MultiSink;

    template <std::size_t I, class V>
    void innerNext(Index<I>, const V& value) {
        std::get<I>(queues_).push_back(value);
        if (allQueued(std::index_sequence_for<Ts...>())) {
            // Popped before forwarding, so a value sent in by the subscriber cannot pair with the
            // same fronts again.
            auto values = popFronts(std::index_sequence_for<Ts...>());
            this->forwardNext(values);
        }
        // Needed after a value as well: if the first source ended with one value queued, the
        // second source's value uses it up, and only now can the result complete.
        completeIfExhausted();
    }
    template <std::size_t I>
    void innerError(Index<I>, const Error& error) {
        this->forwardError(error);
    }
    template <std::size_t I>
    void innerCompleted(Index<I>) {
        completed_[I] = true;
        completeIfExhausted();
    }

private:
    template <std::size_t... Is>
    bool allQueued(std::index_sequence<Is...>) const {
        return (!std::get<Is>(queues_).empty() && ...);
    }
    template <std::size_t... Is>
    std::tuple<Ts...> popFronts(std::index_sequence<Is...>) {
        // Every queue must be non-empty. The fronts are moved out first and the emptied elements
        // dropped afterwards.
        std::tuple<Ts...> values(std::move(std::get<Is>(queues_).front())...);
        (std::get<Is>(queues_).pop_front(), ...);
        return values;
    }
    // A completed source with nothing queued can never pair again.
    void completeIfExhausted() { completeIfExhausted(std::index_sequence_for<Ts...>()); }
    template <std::size_t... Is>
    void completeIfExhausted(std::index_sequence<Is...>) {
        if (((completed_[Is] && std::get<Is>(queues_).empty()) || ...)) this->forwardCompleted();
    }

    std::tuple<std::deque<Ts>...> queues_;
    std::array<bool, sizeof...(Ts)> completed_{};
};

template <class T>
class MergeSink final : public Forwarder<T> {
public:
    // remaining_ starts at the full count, not at the number subscribed so far, so a first source
    // that ends at once does not complete the merge before the others are subscribed.
    MergeSink(std::shared_ptr<Observer<T>> down, std::size_t count)
        : Forwarder<T>(std::move(down)), subscriptions_(count), remaining_(count) {}

    void setSubscription(std::size_t index, Disposable subscription) {
        if (this->isDisposed())
            subscription.dispose();
        else
            subscriptions_[index] = std::move(subscription);
    }
    void innerNext(std::size_t, const T& value) { this->forwardNext(value); }
    void innerError(std::size_t, const Error& error) { this->forwardError(error); }
    void innerCompleted(std::size_t) {
        // Only the last source to end completes the result, whereas a single error is forwarded
        // right away.
        if (--remaining_ == 0) this->forwardCompleted();
    }

private:
    void disposeResources() override {
        for (auto& subscription : subscriptions_) subscription.dispose();
    }

    std::vector<Disposable> subscriptions_;
    std::size_t remaining_;
};

}  // namespace detail

template <class... Ts>
Observable<std::tuple<Ts...>> combineLatest(const Observable<Ts>&... sources) {
    static_assert(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 6, "combineLatest takes 2 to 6 sources");
    using R = std::tuple<Ts...>;
    return detail::makeObservable<R>([sources = std::make_tuple(sources...)](std::shared_ptr<detail::Observer<R>> down) {
        auto sink = std::make_shared<detail::CombineLatestSink<Ts...>>(std::move(down));
        detail::subscribeAll(sink, sources, std::index_sequence_for<Ts...>());
        return Disposable(std::move(sink));
    });
}

template <class... Ts>
Observable<std::tuple<Ts...>> zip(const Observable<Ts>&... sources) {
    static_assert(sizeof...(Ts) >= 2, "zip takes 2 or more sources");
    using R = std::tuple<Ts...>;
    return detail::makeObservable<R>([sources = std::make_tuple(sources...)](std::shared_ptr<detail::Observer<R>> down) {
        auto sink = std::make_shared<detail::ZipSink<Ts...>>(std::move(down));
        detail::subscribeAll(sink, sources, std::index_sequence_for<Ts...>());
        return Disposable(std::move(sink));
    });
}

template <class T>
Observable<T> merge(std::vector<Observable<T>> sources) {
    // With no sources nothing would ever bring remaining_ to 0, so the empty case completes
    // through empty() instead.
    if (sources.empty()) return Observable<T>::empty();
    return detail::makeObservable<T>([sources = std::move(sources)](std::shared_ptr<detail::Observer<T>> down) {
        auto sink = std::make_shared<detail::MergeSink<T>>(std::move(down), sources.size());
        // Stops subscribing once the sink is disposed, for instance by a subscriber during an
        // earlier source's first values.
        for (std::size_t i = 0; i < sources.size() && !sink->isDisposed(); ++i)
            sink->setSubscription(i, detail::subscribeInner(sink, i, sources[i]));
        return Disposable(std::move(sink));
    });
}

template <class T, class... Rest>
    requires(std::same_as<Observable<T>, Rest> && ...)
Observable<T> merge(const Observable<T>& first, const Rest&... rest) {
    return merge(std::vector<Observable<T>>{first, rest...});
}

}  // namespace rx
