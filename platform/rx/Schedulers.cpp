#include "platform/rx/Schedulers.h"

#include "platform/core/RunLoop.h"

namespace rx {

Scheduler Scheduler::main() { return Scheduler(Kind::main); }
Scheduler Scheduler::mainAsync() { return Scheduler(Kind::mainAsync); }
Scheduler Scheduler::immediate() { return Scheduler(Kind::immediate); }

bool Scheduler::runsInline() const {
    switch (kind_) {
    case Kind::main:
        return platform::isMainThread();
    case Kind::mainAsync:
        return false;
    case Kind::immediate:
        return true;
    }
    return false;
}

void Scheduler::schedule(std::function<void()> task) const {
    if (runsInline())
        task();
    else
        platform::RunLoop::main().post(std::move(task));
}

}  // namespace rx
