/*
 * Turns control events, picker selections and keyboard reports into observables. Each subscription
 * adds a handler that forwards to its observer, and returns a Disposable that removes this handler
 * by its token. Streams of a value (text, switch state, visible keyboard height) send the present
 * value before they register; the others stay silent until something happens. Subscribing once the
 * control is gone gives an empty Disposable and sends nothing, not even a completion.
 */
#include "platform/uikit/controls/Streams.h"

#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/text/UITextField.h"

namespace uikit {
namespace {

// Values of `control` read by `read` now and after each of `events`.
template <class C, class T>
rx::Observable<T> controlProperty(const std::shared_ptr<C>& control, UIControl::Event events, T (*read)(const C&)) {
    // The closures get only this weak reference: the control holds the action, so a strong one
    // would form a cycle and keep the control alive.
    std::weak_ptr<C> weak = control;
    return rx::Observable<T>::create([weak, events, read](rx::AnyObserver<T> observer) {
        const auto strong = weak.lock();
        if (!strong) return rx::Disposable();
        // Sent before the action is added, so the present value comes first. An event the observer
        // sets off while handling it is not reported to this subscription.
        observer.onNext(read(*strong));
        const auto token = strong->addAction(events, [weak, observer, read] {
            if (const auto current = weak.lock()) observer.onNext(read(*current));
        });
        // The control may be gone before the subscription is disposed; then there is nothing left
        // to remove.
        return rx::Disposable([weak, token] {
            if (const auto current = weak.lock()) current->removeAction(token);
        });
    });
}

template <class... Args>
rx::Disposable removing(HandlerList<Args...>& list, typename HandlerList<Args...>::Token token) {
    // The list is captured by reference and must outlive the Disposable. The callers here pass
    // lists of the shared keyboard.
    return rx::Disposable([&list, token] { list.remove(token); });
}

}  // namespace

rx::Observable<rx::Unit> controlEvent(const std::shared_ptr<UIControl>& control, UIControl::Event events) {
    std::weak_ptr<UIControl> weak = control;
    return rx::Observable<rx::Unit>::create([weak, events](rx::AnyObserver<rx::Unit> observer) {
        const auto strong = weak.lock();
        if (!strong) return rx::Disposable();
        const auto token = strong->addAction(events, [observer] { observer.onNext(rx::Unit{}); });
        return rx::Disposable([weak, token] {
            if (const auto current = weak.lock()) current->removeAction(token);
        });
    });
}

rx::Observable<rx::Unit> tap(const std::shared_ptr<UIButton>& button) {
    return controlEvent(button, UIControl::Event::touchUpInside);
}

rx::Observable<std::string> text(const std::shared_ptr<UITextField>& field) {
    // The events form one mask, so one action and one token cover them. Repeats are not filtered:
    // "ab" sent at the last edit comes again when editing ends.
    return controlProperty<UITextField, std::string>(
        field, UIControl::Event::editingChanged | UIControl::Event::editingDidEnd | UIControl::Event::valueChanged,
        [](const UITextField& f) { return f.text(); });
}

rx::Observable<bool> isOn(const std::shared_ptr<UISwitch>& toggle) {
    return controlProperty<UISwitch, bool>(toggle, UIControl::Event::valueChanged,
                                           [](const UISwitch& s) { return s.isOn(); });
}

rx::Observable<int> selectedRows(const std::shared_ptr<UIPickerView>& picker) {
    std::weak_ptr<UIPickerView> weak = picker;
    return rx::Observable<int>::create([weak](rx::AnyObserver<int> observer) {
        const auto strong = weak.lock();
        if (!strong) return rx::Disposable();
        // The picker reports through a handler list of its own, not a control event. Only the row
        // is passed on, and no row is sent at the start.
        const auto token = strong->didSelectRow.add([observer](int row, std::size_t) { observer.onNext(row); });
        return rx::Disposable([weak, token] {
            if (const auto current = weak.lock()) current->didSelectRow.remove(token);
        });
    });
}

rx::Observable<CGFloat> keyboardWillShowHeight() {
    return rx::Observable<CGFloat>::create([](rx::AnyObserver<CGFloat> observer) {
        auto& keyboard = Keyboard::shared();
        return removing(keyboard.willShow, keyboard.willShow.add([observer](CGFloat h) { observer.onNext(h); }));
    });
}

rx::Observable<CGFloat> keyboardVisibleHeight() {
    return rx::Observable<CGFloat>::create([](rx::AnyObserver<CGFloat> observer) {
        auto& keyboard = Keyboard::shared();
        // A subscriber that comes while the keyboard is already up learns its height at once,
        // without waiting for a change.
        observer.onNext(keyboard.visibleHeight());
        return removing(keyboard.visibleHeightChanged,
                        keyboard.visibleHeightChanged.add([observer](CGFloat h) { observer.onNext(h); }));
    });
}

}  // namespace uikit
