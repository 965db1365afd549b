#pragma once

#include <functional>
#include <memory>

namespace rx {

class DisposeBag;

namespace detail {

// What a subscription, or a piece of cancellable work, does when it is disposed. Idempotent.
class DisposableBase {
public:
    virtual ~DisposableBase() = default;
    virtual void dispose() = 0;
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
    std::shared_ptr<detail::DisposableBase> target_;
};

}  // namespace rx
