/*
 * Carries one touch, of one or more fingers, from its start to its end or cancellation. The
 * constructor fixes the hit view and the recognisers on it and its ancestors; each later step goes
 * to the recognisers first and then to the hit view. The recognisers point back to this object for
 * as long as it runs, so finish must detach them before it goes away. allowsBegin and
 * recognizerBegan settle which of them may act together and when the view loses the touch.
 */
#include "platform/uikit/input/TouchSequence.h"

#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

using State = UIGestureRecognizer::State;

TouchSequence::TouchSequence(std::shared_ptr<UIView> root, std::vector<CGPoint> points, int tapCount)
    : root_(std::move(root)) {
    if (!root_ || points.empty()) {
        finished_ = true;
        return;
    }
    // The first point alone chooses the view, and the other fingers belong to it wherever they
    // land. With no root, point or hit view the sequence is finished from the start, and later
    // calls do nothing.
    hitView_ = root_->hitTest(points.front());
    if (!hitView_) {
        finished_ = true;
        return;
    }
    for (const auto& point : points) {
        touches_.push_back(UITouch::create(root_, hitView_, point));
        touches_.back()->setTapCount(tapCount);
    }
    // Collected from the hit view outwards, so its own recognisers get the touch before those of
    // its ancestors.
    for (auto view = hitView_; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled()) continue;
            const auto delegate = recognizer->delegate();
            if (delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *touches_.front())) continue;
            recognizers_.push_back(recognizer);
        }
    }
    // A separate pass prepares the recognisers before touchesBegan reaches any of them, so none
    // starts beside another still in its old state.
    for (const auto& recognizer : recognizers_) {
        recognizer->sequence_ = this;
        recognizer->touches_ = touches_;
        recognizer->state_ = State::possible;
        recognizer->reset();
    }
    deliver([](UIGestureRecognizer& r, const UITouches& t) { r.touchesBegan(t); }, &UIResponder::touchesBegan);
}

TouchSequence::~TouchSequence() {
    // The recognisers hold a raw pointer to this object, and cancelling clears it.
    if (!finished_) cancel();
}

void TouchSequence::moveTo(const std::vector<CGPoint>& points) {
    if (finished_) return;
    // Points beyond the known touches are ignored, and touches without a new point stay where they
    // are.
    for (std::size_t i = 0; i < touches_.size() && i < points.size(); ++i) touches_[i]->moveTo(points[i]);
    deliver([](UIGestureRecognizer& r, const UITouches& t) { r.touchesMoved(t); }, &UIResponder::touchesMoved);
}

void TouchSequence::end() {
    if (finished_) return;
    // The phase is set first because the handlers receive these same touch objects.
    for (const auto& touch : touches_) touch->setPhase(UITouch::Phase::ended);
    deliver([](UIGestureRecognizer& r, const UITouches& t) { r.touchesEnded(t); }, &UIResponder::touchesEnded);
    finish();
}

void TouchSequence::cancel() {
    if (finished_) return;
    for (const auto& touch : touches_) touch->setPhase(UITouch::Phase::cancelled);
    deliver([](UIGestureRecognizer& r, const UITouches& t) { r.touchesCancelled(t); }, &UIResponder::touchesCancelled);
    finish();
}

template <typename Deliver>
void TouchSequence::deliver(Deliver deliverToRecognizer, void (UIResponder::*deliverToView)(const UITouches&)) {
    // Loops over a copy, so the list may change while handlers run. The state is read at each
    // turn: a recogniser that an earlier one has just made fail is skipped within the same
    // delivery.
    for (const auto& recognizer : std::vector(recognizers_)) {
        const State state = recognizer->state();
        // A recogniser taken off its view stops following the touch.
        if (!recognizer->view_ || state == State::failed || state == State::ended || state == State::cancelled) continue;
        deliverToRecognizer(*recognizer, touches_);
    }
    // Comes last, so when a recogniser takes the touch over during this step the view gets the
    // cancellation and not this event as well.
    if (!viewTouchesCancelled_) ((*hitView_).*deliverToView)(touches_);
}

void TouchSequence::finish() {
    // Set before the resets, so a nested call to end or cancel returns at once.
    finished_ = true;
    for (const auto& recognizer : recognizers_) {
        recognizer->sequence_ = nullptr;
        recognizer->touches_.clear();
        recognizer->state_ = State::possible;
        recognizer->reset();
    }
}

bool TouchSequence::simultaneous(UIGestureRecognizer& a, UIGestureRecognizer& b) const {
    const auto delegateA = a.delegate();
    const auto delegateB = b.delegate();
    // Consent from either delegate is enough; without any delegate the two exclude each other.
    return (delegateA && delegateA->gestureRecognizerShouldRecognizeSimultaneously(a, b)) ||
           (delegateB && delegateB->gestureRecognizerShouldRecognizeSimultaneously(b, a));
}

bool TouchSequence::allowsBegin(UIGestureRecognizer& recognizer) const {
    // The hit view has a say only over recognisers attached to other views, not over its own.
    if (recognizer.view_ != hitView_.get() && !hitView_->allowsAncestorGesture(recognizer)) return false;
    for (const auto& other : recognizers_) {
        if (other.get() == &recognizer) continue;
        const State state = other->state();
        // A recogniser that has ended still counts, so it keeps blocking others until the sequence
        // finishes.
        const bool active = state == State::began || state == State::changed || state == State::ended;
        if (active && !simultaneous(recognizer, *other)) return false;
    }
    return true;
}

void TouchSequence::recognizerBegan(UIGestureRecognizer& recognizer) {
    for (const auto& other : recognizers_) {
        // Only recognisers still waiting are made to fail; those already active are left to run.
        if (other.get() != &recognizer && other->state() == State::possible && !simultaneous(recognizer, *other))
            other->state_ = State::failed;
    }
    if (recognizer.cancelsTouchesInView() && !viewTouchesCancelled_) {
        // Set before the call, so the view is cancelled once per sequence and deliver sends it
        // nothing more.
        viewTouchesCancelled_ = true;
        for (const auto& touch : touches_) touch->setPhase(UITouch::Phase::cancelled);
        hitView_->touchesCancelled(touches_);
    }
}

}  // namespace uikit
