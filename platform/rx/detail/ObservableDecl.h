#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Error.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Schedulers.h"
#include "platform/rx/Unit.h"
#include "platform/rx/detail/Sink.h"

namespace rx {

template <class T>
class Observable;
template <class T>
class Single;
class Completable;
namespace detail {
// What bind() delivers into: a relay (through accept) or a binder (through onNext). Each names its element type
// and itself, for the message that stops the program when an error reaches it.
template <class Target, class T>
concept BindingTarget =
    std::constructible_from<typename Target::Element, const T&> &&
    requires(const Target& target, const typename Target::Element& value) {
        { Target::bindingName } -> std::convertible_to<std::string_view>;
        requires(requires { target.accept(value); } || requires { target.onNext(value); });
    };
template <class X>
struct OptionalValue {};
template <class U>
struct OptionalValue<std::optional<U>> {
    using type = U;
};
// The element type of what a flatMap closure returns: an Observable or a Single.
template <class X>
using StreamElement = typename std::decay_t<X>::Element;
}  // namespace detail

// A stream of values that ends with at most one error or completion. Type-erased: every operator returns an
// Observable<R>, so a chain's type does not grow with its length. Streams live on the main thread; values
// from elsewhere come back through observeOn(Scheduler::main()).
template <class T>
class Observable {
public:
    using Element = T;

    explicit Observable(std::shared_ptr<detail::Source<T>> source) : source_(std::move(source)) {}

    // `subscribe` runs for each subscriber; the Disposable it returns runs once, when the subscription is
    // disposed or has ended, and cancels the work.
    static Observable create(std::function<Disposable(AnyObserver<T>)> subscribe);
    static Observable just(T value);
    static Observable empty();
    static Observable error(Error error);
    static Observable never();
    static Observable deferred(std::function<Observable()> factory);

    [[nodiscard]] Disposable subscribe(std::function<void(const T&)> onNext = nullptr,
                                       std::function<void(const Error&)> onError = nullptr,
                                       std::function<void()> onCompleted = nullptr) const;
    [[nodiscard]] Disposable subscribe(std::shared_ptr<detail::Observer<T>> observer) const {
        return source_->subscribe(std::move(observer));
    }

    // Bindings into a relay, a binder or a closure: an error reaching one is a programming error and stops the
    // program.
    template <class Target>
        requires detail::BindingTarget<Target, T>
    [[nodiscard]] Disposable bind(const Target& target) const;
    [[nodiscard]] Disposable bind(std::function<void(const T&)> onNext) const;

    Observable asObservable() const { return *this; }
    Single<T> asSingle() const;
    Completable ignoreElements() const;

    template <class F>
    auto map(F transform) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    template <class F>
    Observable filter(F predicate) const;
    // Drops the values that `transform` maps to none.
    template <class F>
    auto compactMap(F transform) const
        -> Observable<typename detail::OptionalValue<std::decay_t<std::invoke_result_t<F&, const T&>>>::type>;
    template <class U = T>
    auto compactMap() const -> Observable<typename detail::OptionalValue<U>::type>;
    Observable skip(int count) const;
    Observable take(int count) const;
    Observable distinctUntilChanged() const;
    // `same(previous, next)` answers whether `next` repeats `previous`.
    template <class F>
    Observable distinctUntilChanged(F same) const;
    Observable startWith(T value) const;
    template <class R, class F>
    Observable<R> scan(R seed, F accumulator) const;

    // Each value paired with the latest value of `other`; values before `other` has one are dropped.
    template <class U>
    Observable<U> withLatestFrom(const Observable<U>& other) const;
    template <class U, class F>
    auto withLatestFrom(const Observable<U>& other, F combine) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>;
    template <class U1, class U2>
    Observable<std::tuple<U1, U2>> withLatestFrom(const Observable<U1>& first, const Observable<U2>& second) const;

    // One upstream subscription for all subscribers while any is subscribed; a new subscriber first receives
    // the latest value.
    Observable share() const;

    // Time runs on the main run loop and its clock.
    Observable debounce(platform::Duration dueTime) const;
    Observable delay(platform::Duration dueTime) const;
    Observable observeOn(Scheduler scheduler) const;
    Observable subscribeOn(Scheduler scheduler) const;

    // `handler(error)` returns the stream to continue with (an Observable<T> or a Single<T>).
    template <class F>
    Observable catchError(F handler) const;
    Observable catchAndReturn(T value) const;

    template <class F>
    Observable doOnNext(F action) const;
    template <class F>
    Observable doOnError(F action) const;
    template <class F>
    Observable doOnCompleted(F action) const;

    // `transform(value)` returns an Observable<R> or a Single<R>.
    template <class F>
    auto flatMap(F transform) const -> Observable<detail::StreamElement<std::invoke_result_t<F&, const T&>>>;
    // Like flatMap, but a new value disposes the inner stream of the previous one.
    template <class F>
    auto flatMapLatest(F transform) const -> Observable<detail::StreamElement<std::invoke_result_t<F&, const T&>>>;

private:
    std::shared_ptr<detail::Source<T>> source_;
};

template <class T>
concept ObservableType = requires { typename T::Element; } && std::same_as<T, Observable<typename T::Element>>;

// The latest values of every source, once each has one; completes when all have completed.
template <class... Ts>
Observable<std::tuple<Ts...>> combineLatest(const Observable<Ts>&... sources);
// Values of every source, in the order they arrive; completes when all have completed.
template <class T, class... Rest>
    requires(std::same_as<Observable<T>, Rest> && ...)
Observable<T> merge(const Observable<T>& first, const Rest&... rest);
template <class T>
Observable<T> merge(std::vector<Observable<T>> sources);
// The n-th values of every source, together.
template <class... Ts>
Observable<std::tuple<Ts...>> zip(const Observable<Ts>&... sources);
// Emits 0 after `dueTime`, then 1, 2, ... every `period` when one is given, then completes if none is.
Observable<int> timer(platform::Duration dueTime, std::optional<platform::Duration> period = std::nullopt);

}  // namespace rx
