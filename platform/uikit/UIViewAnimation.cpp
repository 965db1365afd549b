/*
 * Keeps track of which view properties are being animated, and for how long. run opens an
 * animation, calls the block and collects the targets that record reports meanwhile; a timer on
 * the main run loop later finishes it. A newer animation that takes over a property ends the
 * earlier one, whose completion then gets false instead of true. The animator itself refers to
 * started animations only weakly.
 */
#include "platform/uikit/UIViewAnimation.h"

#include <algorithm>
#include <chrono>

#include "platform/core/RunLoop.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewAnimator.h"

namespace uikit {

bool UIViewAnimation::animates(const UIView& view, AnimatableProperty property) const {
    return std::any_of(targets.begin(), targets.end(), [&](const Target& target) {
        // A target whose view is gone locks to null and so matches nothing.
        return target.property == property && target.view.lock().get() == &view;
    });
}

UIViewAnimator& UIViewAnimator::shared() {
    static UIViewAnimator animator;
    return animator;
}

void UIViewAnimator::run(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                         const std::function<void()>& animations, std::function<void(bool)> completion) {
    auto running = std::make_shared<Running>();
    running->animation.duration = duration;
    running->animation.delay = delay;
    running->animation.options = options;
    running->animation.startTime = platform::RunLoop::main().now();
    running->completion = std::move(completion);

    // Open animations form a stack: with a nested run, changes go to the inner animation until its
    // block returns.
    open_.push_back(running);
    if (animations) animations();
    open_.pop_back();

    // Targets taken over from earlier animations end those animations now, unfinished.
    for (const auto& target : running->animation.targets) {
        const auto view = target.view.lock();
        if (!view) continue;
        // interrupt only posts the completion, so no completion can change running_ during this
        // loop.
        for (const auto& weak : running_) {
            const auto earlier = weak.lock();
            if (earlier && earlier != running && !earlier->ended && earlier->animation.animates(*view, target.property))
                interrupt(earlier);
        }
    }
    prune();
    running_.push_back(running);

    // Negative values count as zero: a delay of -1 and a duration of 0.3 end after 0.3 seconds.
    const auto total = std::chrono::duration<double>(std::max(0.0, delay) + std::max(0.0, duration));
    // The task owns the animation: when a test discards the loop's pending tasks, the animation goes with them.
    running->timer = platform::RunLoop::main().postAfter(
        std::chrono::duration_cast<platform::Duration>(total), [running] { finish(running, true); });
}

void UIViewAnimator::runWithoutAnimation(const std::function<void()>& actions) {
    // With the stack empty, record ignores changes made by the actions. Enclosing animations go on
    // recording once it is restored.
    auto saved = std::move(open_);
    open_.clear();
    actions();
    open_ = std::move(saved);
}

void UIViewAnimator::record(const std::shared_ptr<UIView>& view, AnimatableProperty property) {
    if (open_.empty() || !view) return;
    auto& targets = open_.back()->animation.targets;
    // A property changed several times in one block is listed once per view.
    const bool known = std::any_of(targets.begin(), targets.end(), [&](const UIViewAnimation::Target& target) {
        return target.property == property && target.view.lock() == view;
    });
    if (!known) targets.push_back({view, property});
}

std::vector<UIViewAnimation> UIViewAnimator::running() const {
    std::vector<UIViewAnimation> result;
    for (const auto& weak : running_)
        if (auto running = weak.lock(); running && !running->ended) result.push_back(running->animation);
    return result;
}

void UIViewAnimator::interrupt(const std::shared_ptr<Running>& running) {
    // Cancelling the timer keeps finish from running a second time with true.
    running->timer.cancel();
    running->ended = true;
    // The completion runs in a later run loop task, not inside the run call that caused the
    // interruption. The task's copy of the pointer keeps the animation alive until then.
    platform::RunLoop::main().post([running] { finish(running, false); });
}

void UIViewAnimator::finish(const std::shared_ptr<Running>& running, bool finished) {
    // Marked before the completion runs, so running() no longer lists this animation if the
    // completion asks.
    running->ended = true;
    if (auto completion = std::move(running->completion)) completion(finished);
    shared().prune();
}

void UIViewAnimator::prune() {
    // Drops both ended animations and those whose last owner has let go.
    std::erase_if(running_, [](const std::weak_ptr<Running>& weak) {
        const auto running = weak.lock();
        return !running || running->ended;
    });
}

}  // namespace uikit
