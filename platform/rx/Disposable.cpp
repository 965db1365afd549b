#include "platform/rx/Disposable.h"

#include "platform/rx/DisposeBag.h"

namespace rx {
namespace {

class ActionDisposable final : public detail::DisposableBase {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

    void dispose() override {
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) action();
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
