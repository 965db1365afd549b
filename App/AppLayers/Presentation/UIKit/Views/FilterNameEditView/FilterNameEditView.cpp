/*
 * Builds, shows and removes a bottom pop-up with a name field. `create` lays out the views and
 * ties the field's text to a relay for the object's whole life. `show` puts a dimming view and
 * then the pop-up into the key window's root view and starts the subscriptions that follow the
 * keyboard and the closing gestures; `dismiss` ends those, slides the pop-up out and then signals.
 * The stage only moves forward, so neither can run twice, and without a root view both return and
 * leave the stage as it was.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"

#include <chrono>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/BottomPanel/BottomPanel.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::ConstraintMaker;

namespace {

// The bottom constraint's offset while hidden. Positive is downwards, so the panel's lower edge
// waits 200 points below the root view's.
constexpr uikit::CGFloat offscreen = 200;
constexpr uikit::TimeInterval slideDuration = 0.3;

std::shared_ptr<uikit::UIView> keyRootView() {
    const auto window = uikit::UIApplication::shared().keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    return window->rootViewController()->view();
}

}  // namespace

std::shared_ptr<FilterNameEditView> FilterNameEditView::create(const std::string& name, std::optional<bool> mode) {
    // The constructor is protected, so `make_shared` could not reach it. Setup runs only once the
    // shared pointer exists, because it takes a weak reference to the view.
    auto view = std::shared_ptr<FilterNameEditView>(new FilterNameEditView());
    view->setupViews(name, mode);
    return view;
}

FilterNameEditView::~FilterNameEditView() { logRelease("FilterNameEditView"); }

void FilterNameEditView::setupViews(const std::string& name, std::optional<bool> mode) {
    setupBottomPanel(*this, *bgView_, *stackView_, *lblTitle_, LocalizationService::localized("filter_edit_name"));
    saveTypeMenu_->configure(
        {LocalizationService::localized("filter_edit_current"), LocalizationService::localized("filter_edit_new")});
    // A name, not a quantity.
    tfInput_->tfInput()->setKeyboardType(uikit::UIKeyboardType::defaultType);

    // An empty `mode` does not equal false, so the tabs appear only when a mode is given and it is
    // false.
    const bool withTabs = mode == false;
    if (withTabs) stackView_->addArrangedSubview(wrapped(*saveTypeMenu_, uikit::UIEdgeInsets{20, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{withTabs ? 33.0 : 20.0, 20, 0, 20}));
    stackView_->addArrangedSubview(wrapped(*tfInput_, uikit::UIEdgeInsets{2, 20, 30, 20}));

    // This tests whether a mode is present, not its value: false and true both fill in the name.
    if (mode) tfInput_->tfInput()->setText(name);
    saveTypeMenu_->setSelectedIndex(mode ? currentSetTab : newSetTab);
    saveTypeMenu_->updateSelection();

    // The view owns the bag and the bag owns the subscription, so a strong capture would keep the
    // view alive for good.
    const auto weak = weakAs<FilterNameEditView>();
    uikit::text(tfInput_->tfInput())
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->textRelay_.accept(text);
        })
        .disposed(bag_);
}

void FilterNameEditView::show() {
    const auto root = keyRootView();
    // Having no root leaves the stage at `created`, so `show` can still be called later.
    if (!root || stage_ != Stage::created) return;
    stage_ = Stage::shown;
    shadowView_->setBackgroundColor(uikit::UIColor::black().withAlphaComponent(0.3));
    shadowView_->setAccessibilityViewIsModal(true);
    shadowView_->setAlpha(0);
    // Added before the pop-up, so it lies beneath it and gets the taps outside the panel.
    root->addSubview(shadowView_);
    shadowView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    uikit::UIView::animate(slideDuration, [this] { shadowView_->setAlpha(1); });

    root->addSubview(sharedAs<uikit::UIView>());
    makeConstraints([this, &root](ConstraintMaker& make) {
        // The sides keep to the safe area, but the bottom is tied to the root itself, so its
        // offset can be the keyboard's height as it comes.
        make.left().right().equalTo(root->safeAreaLayoutGuide());
        bottom_ = make.bottom().equalTo(root).offset(offscreen).constraint();
    });
    // Settles the hidden position first, so that the later animated layout has a place to slide
    // from.
    root->layoutIfNeeded();

    const auto weak = weakAs<FilterNameEditView>();
    const std::weak_ptr<uikit::UIView> weakRoot = root;
    uikit::keyboardVisibleHeight()
        .subscribe([weak, weakRoot](uikit::CGFloat height) {
            const auto view = weak.lock();
            const auto root = weakRoot.lock();
            if (!view || !root) return;
            // Nothing else raises the panel. A height of 300 puts its lower edge 300 points above
            // the root's, and 0 puts it on the root's edge.
            view->bottom_.updateOffset(-height);
            uikit::UIView::animate(slideDuration, [&root] { root->layoutIfNeeded(); });
        })
        .disposed(shownBag_);
    uikit::whenRecognized(uikit::tapGesture(shadowView_))
        .subscribe([weak](const auto&) {
            if (const auto view = weak.lock()) view->dismiss();
        })
        .disposed(shownBag_);
    uikit::whenRecognized(
        uikit::swipeGesture(root, uikit::UISwipeDirection::down,
                            [](uikit::UISwipeGestureRecognizer& recognizer, uikit::GestureRecognizerDelegatePolicy& policy) {
                                // The recogniser sits on the root, which the screen's own views
                                // share. Leaving touches uncancelled and allowing simultaneous
                                // recognition keeps their controls and gestures working.
                                recognizer.setCancelsTouchesInView(false);
                                policy.simultaneousRecognition = [](uikit::UIGestureRecognizer&,
                                                                    uikit::UIGestureRecognizer&) { return true; };
                            }))
        .subscribe([weak](const auto&) {
            if (const auto view = weak.lock()) view->dismiss();
        })
        .disposed(shownBag_);
    const auto focus = platform::RunLoop::main().postAfter(std::chrono::milliseconds(100), [weak] {
        const auto view = weak.lock();
        // The stage is checked again, since the pop-up may have begun to leave during the delay.
        if (view && view->stage_ == Stage::shown) view->tfInput_->tfInput()->becomeFirstResponder();
    });
    // Ties the pending focus to the bag, so emptying the bag in `dismiss` cancels it too. The
    // captured handle is const inside the lambda, hence the copy.
    shownBag_.insert(rx::Disposable([focus] {
        auto handle = focus;
        handle.cancel();
    }));
}

bool FilterNameEditView::accessibilityPerformEscape() {
    dismiss();
    return true;
}

void FilterNameEditView::dismiss() {
    const auto root = keyRootView();
    if (!root || stage_ != Stage::shown) return;
    stage_ = Stage::dismissing;
    // The keyboard follower and the recognisers end here: a later swipe on the screen is the screen's own.
    shownBag_ = rx::DisposeBag();
    // Must follow the emptying of the bag: the keyboard follower would otherwise answer the
    // falling height by setting the offset back to 0 against the slide out.
    root->endEditing(true);
    bottom_.updateOffset(offscreen);
    // The pop-up lives through its own animation even when its owner lets go of it.
    const auto self = sharedAs<FilterNameEditView>();
    uikit::UIView::animate(
        slideDuration,
        [this, &root] {
            shadowView_->setAlpha(0);
            root->layoutIfNeeded();
        },
        [self](bool) {
            // Views and stage are settled before the signal, so a subscriber finds the pop-up
            // already gone.
            self->shadowView_->removeFromSuperview();
            self->removeFromSuperview();
            self->stage_ = Stage::gone;
            self->didDismissRelay_.accept(rx::Unit());
        });
}
