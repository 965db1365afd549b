#include "platform/rx/Disposable.h"

#include <utility>

#include "platform/rx/DisposeBag.h"

namespace rx {
namespace detail {

bool DisposableBase::observeEnd(std::weak_ptr<EndObserver> observer, std::uint64_t key) {
    auto state = Watch::none;
    if (!watch_.compare_exchange_strong(state, Watch::claimed, std::memory_order_acq_rel))
        return state != Watch::ended;
    endObserver_ = std::move(observer);
    key_ = key;
    state = Watch::claimed;
    if (watch_.compare_exchange_strong(state, Watch::watched, std::memory_order_acq_rel)) return true;
    // It ended on another thread while the observer was being written; that thread saw no observer to tell.
    endObserver_.reset();
    return false;
}

void DisposableBase::ended() {
    if (watch_.exchange(Watch::ended, std::memory_order_acq_rel) != Watch::watched) return;
    if (auto observer = std::exchange(endObserver_, {}).lock()) observer->ended(key_);
}

}  // namespace detail

namespace {

class ActionDisposable final : public detail::DisposableBase {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

    void dispose() override {
        auto action = std::move(action_);
        action_ = nullptr;
        if (!action) return;
        action();
        ended();
    }

private:
    std::function<void()> action_;
};

}  // namespace

Disposable::Disposable(std::function<void()> action)
    : target_(action ? std::make_shared<ActionDisposable>(std::move(action)) : nullptr) {}

void Disposable::dispose() {
    // The local keeps the target alive while it disposes, even when that drops every other reference to it.
    if (auto target = std::move(target_)) target->dispose();
}

void Disposable::disposed(DisposeBag& bag) const { bag.insert(*this); }

}  // namespace rx
