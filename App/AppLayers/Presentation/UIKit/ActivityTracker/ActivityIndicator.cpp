#include "App/AppLayers/Presentation/UIKit/ActivityTracker/ActivityIndicator.h"

#include "platform/rx/Schedulers.h"

ActivityIndicator::ActivityIndicator()
    : loading_(relay_.asObservable().map([](int count) { return count > 0; }).distinctUntilChanged().share()) {}

void ActivityIndicator::increment() {
    const std::lock_guard guard(lock_);
    publish(++count_);
}

void ActivityIndicator::decrement() {
    const std::lock_guard guard(lock_);
    publish(--count_);
}

void ActivityIndicator::publish(int count) {
    // The relay lives on the main thread; scheduling under the lock keeps the values in the order of the changes.
    rx::Scheduler::main().schedule([relay = relay_, count] { relay.accept(count); });
}
