#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

class UIButton;
class UIPickerView;
class UISwitch;
class UITextField;

// Stream forms of the toolkit's events. Each subscription registers its own handler and removes it when
// disposed; the observed object is held weakly, so a stream never keeps a view alive.

// Each of `events` the control sends.
rx::Observable<rx::Unit> controlEvent(const std::shared_ptr<UIControl>& control, UIControl::Event events);
// Touch up inside.
rx::Observable<rx::Unit> tap(const std::shared_ptr<UIButton>& button);
// The field's text now, then after every edit.
rx::Observable<std::string> text(const std::shared_ptr<UITextField>& field);
// The switch's state now, then after every flip by the user.
rx::Observable<bool> isOn(const std::shared_ptr<UISwitch>& toggle);
// Each row the user stops the wheel on.
rx::Observable<int> selectedRows(const std::shared_ptr<UIPickerView>& picker);

// The keyboard's height each time it is about to show (also when focus moves or its height changes).
rx::Observable<CGFloat> keyboardWillShowHeight();
// The keyboard's visible height now, then each change (0 while it is down).
rx::Observable<CGFloat> keyboardVisibleHeight();

// A recogniser of type R on `view` for as long as the subscription lives: made on subscription (after
// `configure` has set it and its delegate policy up), emitted on each of its reports, and taken off the view
// when the subscription is disposed. Attaching it lets the view take touches.
template <class R>
using GestureConfiguration = std::function<void(R&, GestureRecognizerDelegatePolicy&)>;

template <class R>
rx::Observable<std::shared_ptr<R>> gesture(const std::shared_ptr<UIView>& view, GestureConfiguration<R> configure = {}) {
    std::weak_ptr<UIView> weakView = view;
    return rx::Observable<std::shared_ptr<R>>::create([weakView, configure](rx::AnyObserver<std::shared_ptr<R>> observer) {
        const auto view = weakView.lock();
        if (!view) return rx::Disposable();
        auto recognizer = R::create();
        auto policy = GestureRecognizerDelegatePolicy::create();
        recognizer->setDelegate(policy);
        if (configure) configure(*recognizer, *policy);
        std::weak_ptr<R> weakRecognizer = recognizer;
        recognizer->addTarget([weakRecognizer, observer](UIGestureRecognizer&) {
            if (auto strong = weakRecognizer.lock()) observer.onNext(strong);
        });
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(recognizer);
        // The subscription owns the delegate policy, which the recogniser only sees weakly.
        return rx::Disposable([weakView, weakRecognizer, policy] {
            const auto strongView = weakView.lock();
            const auto strongRecognizer = weakRecognizer.lock();
            if (strongView && strongRecognizer) strongView->removeGestureRecognizer(strongRecognizer);
        });
    });
}

inline rx::Observable<std::shared_ptr<UITapGestureRecognizer>> tapGesture(
    const std::shared_ptr<UIView>& view, GestureConfiguration<UITapGestureRecognizer> configure = {}) {
    return gesture<UITapGestureRecognizer>(view, std::move(configure));
}

inline rx::Observable<std::shared_ptr<UISwipeGestureRecognizer>> swipeGesture(
    const std::shared_ptr<UIView>& view, UISwipeDirection direction,
    GestureConfiguration<UISwipeGestureRecognizer> configure = {}) {
    return gesture<UISwipeGestureRecognizer>(view, [direction, configure](UISwipeGestureRecognizer& recognizer,
                                                                          GestureRecognizerDelegatePolicy& policy) {
        recognizer.setDirection(direction);
        if (configure) configure(recognizer, policy);
    });
}

// Keeps the recognised reports only.
template <class R>
rx::Observable<std::shared_ptr<R>> whenRecognized(const rx::Observable<std::shared_ptr<R>>& reports) {
    return reports.filter([](const std::shared_ptr<R>& r) { return r->state() == UIGestureRecognizer::recognized; });
}

}  // namespace uikit
