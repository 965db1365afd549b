#pragma once

#include <functional>
#include <optional>

#include "Corvel/Common/Decimal.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

// A quantity that waits for its counter to settle: a burst of taps becomes one change `delay` after the last
// tap, with the last quantity. A quantity still waiting when its owner goes away is sent at once, so a customer
// who leaves the screen right after a tap still gets the change.
class QuantityDebounce {
public:
    using Send = std::function<void(const corvel::Decimal& quantity)>;

    QuantityDebounce(platform::Duration delay, Send send) : delay_(delay), send_(std::move(send)) {}
    ~QuantityDebounce();
    QuantityDebounce(const QuantityDebounce&) = delete;
    QuantityDebounce& operator=(const QuantityDebounce&) = delete;

    void schedule(const corvel::Decimal& quantity);
    // Drops the waiting quantity, if any: a typed quantity replaces it.
    void cancel();
    bool isWaiting() const { return waiting_.has_value(); }

private:
    void sendWaiting();

    platform::Duration delay_;
    Send send_;
    std::optional<corvel::Decimal> waiting_;
    platform::TimerHandle timer_;
};
