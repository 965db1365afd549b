#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace rx {

class DisposeBag;

namespace detail {

// Where a bag hears that one of its subscriptions has ended, so that it lets the handle go.
class EndObserver {
public:
    virtual void ended(std::uint64_t key) = 0;

protected:
    ~EndObserver() = default;
};

// What a subscription, or a piece of cancellable work, does when it is disposed. Idempotent. A subscription ends
// by being disposed, and disposes itself when its stream completes or fails; each implementation calls ended()
// when its first disposal runs.
class DisposableBase {
public:
    virtual ~DisposableBase() = default;
    virtual void dispose() = 0;

    // Asks to hear once, from whichever thread ends it, that it has ended. Answers false, and keeps nothing, when
    // it has ended already. One observer at most: a second is answered true and never told.
    bool observeEnd(std::weak_ptr<EndObserver> observer, std::uint64_t key);

protected:
    void ended();

private:
    enum class Watch : std::uint8_t { none, claimed, watched, ended };
    std::atomic<Watch> watch_{Watch::none};
    std::weak_ptr<EndObserver> endObserver_;
    std::uint64_t key_ = 0;
};

}  // namespace detail

// A handle that ends a subscription or cancels work. Letting it go does not dispose: a subscription lives until
// it is disposed or ends, so every one is handed to a DisposeBag at the place it is made. Copies share the
// subscription; disposing any of them disposes it once.
class Disposable {
public:
    // Disposes nothing.
    Disposable() = default;
    // Runs `action` on the first dispose, and never again.
    explicit Disposable(std::function<void()> action);
    explicit Disposable(std::shared_ptr<detail::DisposableBase> target) : target_(std::move(target)) {}

    // Also lets go of what the handle held, so that a disposed subscription frees its closures.
    void dispose();
    void disposed(DisposeBag& bag) const;

private:
    friend class DisposeBag;

    std::shared_ptr<detail::DisposableBase> target_;
};

}  // namespace rx
