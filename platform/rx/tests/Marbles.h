/*
 * Turns a text diagram into a stream and a stream back into a diagram, so that a test can compare
 * two strings. hot() posts one main-loop task per event, at its position times 10 ms, and each
 * task emits into an observer list that HotSource shares with its subscribers. record()
 * subscribes, advances the clock and groups what arrives by frame. The VirtualTime has to exist
 * before hot() is called, because the tasks are posted during that call.
 */
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"
#include "platform/rx/Observable.h"
#include "platform/rx/detail/ObserverList.h"

// Marble diagrams on the virtual clock. One character is one 10 ms frame: a digit is a value, '|' completion,
// '#' an error, '-' nothing; "(2|)" puts several events in one frame.
namespace rx::testing {

using namespace std::chrono_literals;

inline constexpr platform::Duration frame = 10ms;

struct TestError {
    std::string text;
    std::string description() const { return text; }
};

class HotSource final : public detail::Source<int> {
public:
    explicit HotSource(std::shared_ptr<detail::ObserverList<int>> observers) : observers_(std::move(observers)) {}
    Disposable subscribe(std::shared_ptr<detail::Observer<int>> observer) override {
        observers_->add(observer);
        // The raw address is only a key for finding the entry again; the captured list pointer
        // keeps the list alive for the removal.
        return Disposable([observers = observers_, key = observer.get()] { observers->remove(key); });
    }

private:
    std::shared_ptr<detail::ObserverList<int>> observers_;
};

// Plays `marbles` from time zero, whether or not anyone listens.
inline Observable<int> hot(const std::string& marbles) {
    auto observers = std::make_shared<detail::ObserverList<int>>();
    int position = 0;
    bool inGroup = false;
    for (char c : marbles) {
        const auto at = position * frame;
        switch (c) {
        case '(':
            inGroup = true;
            // Skips the position step below: in "-1-(2|)" both the 2 and the '|' land on frame 3,
            // and only ')' moves on to frame 4.
            continue;
        case ')':
            inGroup = false;
            break;
        case '-':
            break;
        case '|':
            platform::RunLoop::main().postAfter(at, [observers] { observers->emitCompleted(); });
            break;
        case '#':
            platform::RunLoop::main().postAfter(at, [observers] { observers->emitError(TestError{"boom"}); });
            break;
        default:
            platform::RunLoop::main().postAfter(at, [observers, value = c - '0'] { observers->emitNext(value); });
        }
        if (!inGroup) ++position;
    }
    return Observable<int>(std::make_shared<HotSource>(observers));
}

// Subscribes at the current time, runs the clock for `duration` and draws what arrived.
inline std::string record(platform::VirtualTime& time, const Observable<int>& stream, platform::Duration duration = 300ms) {
    const auto start = time.now();
    std::map<long, std::vector<std::string>> frames;
    auto at = [&] { return static_cast<long>((time.now() - start) / frame); };
    auto subscription = stream.subscribe([&](int value) { frames[at()].push_back(std::to_string(value)); },
                                         [&](const Error&) { frames[at()].push_back("#"); },
                                         [&] { frames[at()].push_back("|"); });
    time.advance(duration);
    // The handlers write into locals of this function, so they are cut off before it returns.
    subscription.dispose();
    std::string drawn;
    long next = 0;
    for (const auto& [position, events] : frames) {
        drawn.append(static_cast<std::size_t>(position - next), '-');
        std::string joined;
        for (const auto& event : events) joined += event;
        // A value such as 21 prints two characters yet fills one frame, and silence after the last
        // event is not drawn.
        drawn += events.size() == 1 ? joined : "(" + joined + ")";
        next = position + 1;
    }
    return drawn;
}

}  // namespace rx::testing
