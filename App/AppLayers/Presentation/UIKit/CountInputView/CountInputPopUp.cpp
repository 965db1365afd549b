/*
 * Opens a modal quantity input over the app's root view, moves it with the keyboard and takes it
 * away again. Taps, swipes, the escape action and a confirmed quantity all end in
 * `closeRequested`; nothing here acts on that stream, so the owner has to call `close()` or let go
 * of the pop-up. The optional bag holds the subscriptions and is also the open flag, which makes
 * emptying it the point where the pop-up counts as closed.
 */
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"

#include <chrono>
#include <utility>

#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::ConstraintMaker;

namespace {

constexpr uikit::CGFloat hiddenOffset = 200;
constexpr auto closeDelay = std::chrono::milliseconds(100);

std::shared_ptr<uikit::UIView> keyRootView() {
    const auto window = uikit::UIApplication::shared().keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    return root ? root->view() : nullptr;
}

}  // namespace

std::shared_ptr<CountInputPopUp> CountInputPopUp::show(const Configuration& configuration) {
    auto root = keyRootView();
    if (!root) return nullptr;
    // The shared pointer has to own the object before `present` runs, because `weak_from_this`
    // would give an empty pointer inside the constructor.
    std::shared_ptr<CountInputPopUp> popUp(new CountInputPopUp(std::move(root), configuration.swipeArea));
    popUp->present(configuration);
    return popUp;
}

CountInputPopUp::CountInputPopUp(std::shared_ptr<uikit::UIView> root, SwipeArea swipeArea)
    : root_(std::move(root)), swipeArea_(swipeArea) {}

CountInputPopUp::~CountInputPopUp() {
    // After `close()` the running animation holds the views itself and removes them at its end, so
    // nothing is left to do here.
    if (!isOpen()) return;
    root_->endEditing(true);
    bag_.reset();
    input_->removeFromSuperview();
    dimmer_->removeFromSuperview();
}

void CountInputPopUp::present(const Configuration& configuration) {
    dimmer_->setBackgroundColor(uikit::UIColor::black().withAlphaComponent(0.3));
    dimmer_->setAccessibilityViewIsModal(true);
    configuration.screen->addSubview(dimmer_);
    dimmer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    dimmer_->setAlpha(0);
    uikit::UIView::animate(0.3, [dimmer = dimmer_] { dimmer->setAlpha(1); });

    input_->setMeasureUnits(configuration.measureUnits);
    input_->reloadMeasureUnits();
    input_->setCount(configuration.count);
    input_->applyMeasureUnitChange();
    input_->countRelay().accept(configuration.count);
    // With the dimmer it is one modal layer: what lies behind either is out of a person's reach.
    input_->setAccessibilityViewIsModal(true);
    // Added to the root after the dimmer, so it lies above it.
    root_->addSubview(input_);
    input_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalTo(root_->safeAreaLayoutGuide());
        // Kept so the input can be moved later: a positive offset puts it below the root's bottom
        // edge, and a keyboard 300 high turns it into -300.
        bottom_ = make.bottom().equalToSuperview().offset(hiddenOffset).constraint();
    });

    auto& bag = *bag_;
    // The bag belongs to the pop-up, so a strong reference in its subscription would form a cycle
    // and keep an abandoned pop-up alive.
    const std::weak_ptr<CountInputPopUp> weakSelf = weak_from_this();
    // Zero heights are dropped, so a keyboard going down leaves the input where it is until
    // `close()` sinks it.
    uikit::keyboardVisibleHeight()
        .filter([](uikit::CGFloat height) { return height > 0; })
        .subscribe([weakSelf](uikit::CGFloat height) {
            const auto self = weakSelf.lock();
            if (!self || !self->bottom_) return;
            self->bottom_->updateOffset(-height);
            // A changed offset moves nothing until the root is laid out.
            uikit::UIView::animate(0, [root = self->root_] { root->layoutIfNeeded(); });
        })
        .disposed(bag);
    // Comes after the keyboard subscription, so the height this call brings about is not missed.
    input_->tfInput()->tfInput()->becomeFirstResponder();

    // Captures the relay and not the pop-up, so no handler keeps the pop-up alive.
    const auto requestClose = [close = closeRequested_](const auto&) { close.accept(rx::Unit{}); };
    uikit::whenRecognized(uikit::tapGesture(dimmer_)).subscribe(requestClose).disposed(bag);
    const std::shared_ptr<uikit::UIView> swipeView = swipeArea_ == SwipeArea::rootView ? root_
                                                     : swipeArea_ == SwipeArea::input
                                                         ? std::static_pointer_cast<uikit::UIView>(input_)
                                                         : dimmer_;
    uikit::whenRecognized(uikit::swipeGesture(swipeView, uikit::UISwipeDirection::down,
                                              [](uikit::UISwipeGestureRecognizer& recognizer,
                                                 uikit::GestureRecognizerDelegatePolicy& policy) {
                                                  // The swipe must not take touches from the controls
                                                  // beneath it, nor keep other recognizers from
                                                  // working.
                                                  recognizer.setCancelsTouchesInView(false);
                                                  policy.simultaneousRecognition = [](auto&, auto&) { return true; };
                                              }))
        .subscribe(requestClose)
        .disposed(bag);
    // Whoever listens for the quantity gets it 100 ms before the request; closing in between drops
    // the request with the bag.
    confirmedCount().delay(closeDelay).subscribe(requestClose).disposed(bag);
    // Escape is the dimmer's tap.
    const auto escape = [close = closeRequested_] { close.accept(rx::Unit{}); };
    dimmer_->setAccessibilityEscapeAction(escape);
    input_->setAccessibilityEscapeAction(escape);
}

void CountInputPopUp::close() {
    if (!isOpen()) return;
    root_->endEditing(true);
    // Has to precede the new offset, or a late keyboard height could lift the input again.
    bag_.reset();
    dimmer_->setAccessibilityEscapeAction(nullptr);
    input_->setAccessibilityEscapeAction(nullptr);
    if (bottom_) bottom_->updateOffset(hiddenOffset);
    // The layout inside the block is what animates the new offset. The blocks hold the views and
    // not the pop-up, which may be destroyed while they run.
    uikit::UIView::animate(
        0.3,
        [dimmer = dimmer_, root = root_] {
            dimmer->setAlpha(0);
            root->layoutIfNeeded();
        },
        [dimmer = dimmer_, input = input_](bool) {
            dimmer->removeFromSuperview();
            input->removeFromSuperview();
        });
}
