/*
 * Swaps a button's title for a spinner while work runs and blocks touches meanwhile. Loading is
 * switched by direct calls or through a binder that ends in the same two methods, and the state
 * lives in the views' own alpha and interaction flags. Separately, touch handlers drive the press
 * fade and then pass the touches on to the base button.
 */
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"

#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIView;

ActivityButton::ActivityButton(uikit::CGRect frame)
    : UIButton(ButtonType::custom, frame),
      indicator_(uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::whiteLarge)) {}

std::shared_ptr<ActivityButton> ActivityButton::create(uikit::CGRect frame) {
    auto button = std::shared_ptr<ActivityButton>(new ActivityButton(frame));
    button->setupIndicator();
    return button;
}

void ActivityButton::setupIndicator() {
    addSubview(indicator_);
    indicator_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
}

void ActivityButton::startLoading() {
    // With no view set, or one already destroyed, only the button itself is locked.
    if (const auto locked = internalView()) {
        // Closes the keyboard wherever it is open in this window.
        if (locked->superview()) {
            // endEditing() reaches a view and its descendants, so the climb goes to the topmost
            // ancestor to find a text field outside the locked view too.
            std::shared_ptr<UIView> top = locked;
            while (auto parent = top->superview()) top = parent;
            top->endEditing(true);
        }
        locked->setUserInteractionEnabled(false);
    }
    setUserInteractionEnabled(false);
    indicator_->startAnimating();
    // The title is faded rather than cleared, so the button keeps its text and the size that
    // follows from it.
    UIView::animate(loadingFadeDuration, [this] {
        indicator_->setAlpha(1);
        titleLabel()->setAlpha(0);
    });
}

// Starts are not counted: one stop unlocks everything, however many starts came before. Touches
// work again at once, while the fade is still running.
void ActivityButton::stopLoading() {
    if (const auto locked = internalView()) locked->setUserInteractionEnabled(true);
    setUserInteractionEnabled(true);
    indicator_->stopAnimating();
    UIView::animate(loadingFadeDuration, [this] {
        indicator_->setAlpha(0);
        titleLabel()->setAlpha(1);
    });
}

void ActivityButton::setHeight(uikit::CGFloat height) {
    makeConstraints([height](ConstraintMaker& make) { make.height().equalTo(height); });
}

// The binder holds the button weakly, so a subscription does not keep it alive. It calls the
// virtual methods, so a subclass's overrides apply here as well.
rx::Binder<bool> ActivityButton::activityBinding() {
    return rx::Binder<bool>(weakAs<ActivityButton>(), [](ActivityButton& button, bool loading) {
        if (loading)
            button.startLoading();
        else
            button.stopLoading();
    });
}

void ActivityButton::touchesBegan(const uikit::UITouches& touches) {
    // The base call must stay, since the button's own tap handling depends on receiving the
    // touches.
    pressFade_.began(*this);
    UIButton::touchesBegan(touches);
}

void ActivityButton::touchesEnded(const uikit::UITouches& touches) {
    pressFade_.ended(*this);
    UIButton::touchesEnded(touches);
}

// A touch taken over by a scroll view ends here instead of in touchesEnded(), and without this the
// button would stay faded.
void ActivityButton::touchesCancelled(const uikit::UITouches& touches) {
    pressFade_.ended(*this);
    UIButton::touchesCancelled(touches);
}
