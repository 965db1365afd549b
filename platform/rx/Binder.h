#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/rx/Observable.h"

namespace rx {

// A sink for bindings into a UI object or a view model: holds its target weakly, runs `action(target, value)`
// on the main scheduler, and drops values once the target is gone.
template <class T>
class Binder {
public:
    using Element = T;
    static constexpr std::string_view bindingName = "binder";

    template <class Target, class F>
        requires std::invocable<F&, Target&, const T&>
    Binder(std::weak_ptr<Target> target, F action, Scheduler scheduler = Scheduler::main())
        : deliver_(std::make_shared<const std::function<void(const T&)>>(
              [target = std::move(target), action = std::move(action)](const T& value) mutable {
                  if (auto strong = target.lock()) action(*strong, value);
              })),
          scheduler_(scheduler) {}

    template <class Target, class F>
        requires std::invocable<F&, Target&, const T&>
    Binder(const std::shared_ptr<Target>& target, F action, Scheduler scheduler = Scheduler::main())
        : Binder(std::weak_ptr<Target>(target), std::move(action), scheduler) {}

    void onNext(const T& value) const {
        if (scheduler_.runsInline())
            (*deliver_)(value);
        else
            scheduler_.schedule([deliver = deliver_, value] { (*deliver)(value); });
    }

private:
    std::shared_ptr<const std::function<void(const T&)>> deliver_;
    Scheduler scheduler_;
};

}  // namespace rx
