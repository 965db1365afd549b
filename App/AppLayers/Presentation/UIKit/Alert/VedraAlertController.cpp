/*
 * Builds an alert screen around a card, puts it on top of whatever the key window's root presents,
 * and turns button taps into a stream of answers. show() creates the controller at subscription
 * time, connects the observer to the card's outputs and then calls presentOnTop(), which walks the
 * presentation chain and presents, tries again later or runs its refusal callback. Closing is
 * separate from answering: setupViews() subscribes to the same two outputs and dismisses the alert
 * itself, so an alert closes even when nobody listens for its result.
 */
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"

#include <chrono>

#include "App/AppLayers/Presentation/UIKit/Alert/AlertPresentAnimationController.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::ConstraintMaker;
using uikit::UIViewController;

VedraAlertController::VedraAlertController(VedraAlertView::Configuration configuration)
    : alert_(VedraAlertView::create(std::move(configuration))) {}

std::shared_ptr<VedraAlertController> VedraAlertController::create(VedraAlertView::Configuration configuration) {
    std::shared_ptr<VedraAlertController> controller(new VedraAlertController(std::move(configuration)));
    // setupViews() calls shared_from_this(), which works only once a shared_ptr owns the object,
    // so it cannot run in the constructor.
    controller->setupViews();
    return controller;
}

void VedraAlertController::setupViews() {
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    const auto root = view();
    root->setBackgroundColor(uikit::UIColor::black().withAlphaComponent(0.5));
    // The controller is its own transitioning delegate, so both fades come from the two
    // animationController methods below.
    setTransitioningDelegate(std::static_pointer_cast<uikit::UIViewControllerTransitioningDelegate>(
        std::static_pointer_cast<VedraAlertController>(shared_from_this())));
    // The handlers below live in bag_ and in the view, which belong to this controller. A strong
    // capture would form a cycle and keep the alert alive after it has closed.
    const auto weak = weakAs<VedraAlertController>();
    const auto& configuration = alert_->configuration();

    if (configuration.dismissByTapAtBackground) {
        // Added before the card, so it lies underneath and gets the taps that miss the card.
        // Without the flag it never enters the view hierarchy.
        root->addSubview(btnCloseBg_);
        btnCloseBg_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
        uikit::tap(btnCloseBg_)
            .subscribe([weak](const rx::Unit&) {
                if (const auto self = weak.lock()) self->dismiss(true);
            })
            .disposed(bag_);
    }
    root->addSubview(alert_);
    const bool fill = configuration.contentWidthMode == VedraAlertView::ContentWidthMode::fill;
    alert_->makeConstraints([fill](ConstraintMaker& make) {
        if (fill)
            make.left().right().equalToSuperview().inset(screenMargin);
        else
            make.centerX().equalToSuperview();
        make.centerY().equalToSuperview();
        // The vertical limits are inequalities: a short card stays centred at its own height,
        // while a tall one stops 20 points from the top and bottom.
        make.top().greaterThanOrEqualToSuperview().offset(screenMargin);
        make.bottom().lessThanOrEqualToSuperview().offset(-screenMargin);
    });

    // Escape is the way out a person would take: cancel, else the only button, else a tap beside the card.
    root->setAccessibilityEscapeAction([weak] {
        const auto self = weak.lock();
        if (!self) return;
        const auto& shown = self->alert_->configuration();
        const auto way = shown.buttonCancel             ? self->alert_->btnCancel()
                         : shown.buttonOk               ? self->alert_->btnOk()
                         : shown.dismissByTapAtBackground ? self->btnCloseBg_
                                                        : nullptr;
        // A disabled choice is not replaced by the next one: with cancel switched off, Escape does
        // nothing even if ok is enabled. Sending the control event runs the same handlers as a
        // real tap, so the answer and the dismissal follow as usual.
        if (way && way->isEnabled()) way->sendActions(uikit::UIControl::Event::touchUpInside);
    });

    const bool dismissOnButtonTap = configuration.dismissOnButtonTap;
    rx::merge(alert_->output.didCancel.asObservable(), alert_->output.didOk.asObservable())
        .subscribe([weak, dismissOnButtonTap](const rx::Unit&) {
            const auto self = weak.lock();
            // Unlike the background tap, a button tap closes without the fade, so the alert is
            // gone at once.
            if (self && dismissOnButtonTap) self->dismiss(false);
        })
        .disposed(bag_);
}

std::shared_ptr<uikit::UIViewControllerAnimatedTransitioning> VedraAlertController::animationControllerForPresented(
    UIViewController&, UIViewController&, UIViewController&) {
    return AlertPresentAnimationController::create(AlertPresentAnimationController::FadeType::fadeIn);
}

std::shared_ptr<uikit::UIViewControllerAnimatedTransitioning> VedraAlertController::animationControllerForDismissed(
    UIViewController&) {
    return AlertPresentAnimationController::create(AlertPresentAnimationController::FadeType::fadeOut);
}

namespace {

// How often an alert that waits for a leaving controller looks again: once a frame.
constexpr auto waitingInterval = std::chrono::microseconds(1'000'000 / 60);

// Being dismissed: it disappears while it presents nothing (a covered controller presents what covers it).
bool isLeaving(const UIViewController& controller) {
    return controller.appearance() == UIViewController::Appearance::disappearing &&
           !controller.presentedViewController();
}

}  // namespace

void VedraAlertController::presentOnTop(const std::shared_ptr<VedraAlertController>& alert,
                                        std::function<void()> refused) {
    const auto window = uikit::UIApplication::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    if (!top) {
        refused();
        return;
    }
    // The root refuses while it presents something (another alert, a screen): the alert goes on top of that.
    while (auto presented = top->presentedViewController()) {
        if (isLeaving(*presented)) {
            // The next look starts again from the key window, because the chain may have changed
            // by then. The task holds the alert, which nothing else may own yet, and is mutable so
            // that `refused` can be moved on to a further look.
            platform::RunLoop::main().postAfter(waitingInterval, [alert, refused = std::move(refused)]() mutable {
                presentOnTop(alert, std::move(refused));
            });
            return;
        }
        top = std::move(presented);
    }
    // The link to the presenting controller is there as soon as this call returns, while the fade
    // still runs, so the check below needs no delay.
    top->present(alert, true);
    // Still refused when the top-most controller is in a transition of its own.
    if (!alert->presentingViewController()) refused();
}

rx::Observable<VedraAlertController::ResultAction> VedraAlertController::show(
    VedraAlertView::Configuration configuration) {
    // Captured by copy and copied again for each alert, since this function runs once per
    // subscription.
    return rx::Observable<ResultAction>::create([configuration](rx::AnyObserver<ResultAction> observer) {
        const auto alert = create(configuration);
        const auto& output = alert->alert()->output;
        // Heard before the alert is on screen, so no tap can come first.
        auto answers =
            rx::merge(output.didOk.asObservable().map([](const rx::Unit&) { return ResultAction::ok; }),
                      output.didCancel.asObservable().map([](const rx::Unit&) { return ResultAction::cancel; }))
                .subscribe([observer](ResultAction action) { observer.onNext(action); });
        // The callback may run inside this call, as when there is no root, or some frames later,
        // after a wait for a leaving controller. It therefore holds its own copies of `observer`
        // and `answers`.
        presentOnTop(alert, [observer, answers]() mutable {
            // The caller hears cancel and the end, rather than waiting forever for an alert nobody sees.
            answers.dispose();
            observer.onNext(ResultAction::cancel);
            observer.onCompleted();
        });
        return answers;
    });
}

void VedraAlertController::showIgnoringResult(VedraAlertView::Configuration configuration) {
    // The callback must be callable even if it does nothing: presentOnTop() calls it without a
    // check, and an empty std::function would throw.
    presentOnTop(create(std::move(configuration)), [] {});
}

rx::Observable<VedraAlertController::ResultAction> VedraAlertController::show(
    std::optional<std::string> title, std::optional<std::string> subTitle,
    std::optional<VedraAlertView::OkButtonType> buttonOk, std::optional<VedraAlertView::CancelButtonType> buttonCancel,
    bool dismissByTapAtBackground, bool dismissOnButtonTap) {
    // This overload fixes left alignment, fill width and no content view; a caller that needs
    // something else passes a Configuration.
    return show({.title = std::move(title),
                 .subTitle = std::move(subTitle),
                 .titleAlignment = VedraAlertView::TitleAlignment::left,
                 .buttonOk = std::move(buttonOk),
                 .buttonCancel = std::move(buttonCancel),
                 .contentView = nullptr,
                 .dismissByTapAtBackground = dismissByTapAtBackground,
                 .dismissOnButtonTap = dismissOnButtonTap,
                 .contentWidthMode = VedraAlertView::ContentWidthMode::fill});
}
