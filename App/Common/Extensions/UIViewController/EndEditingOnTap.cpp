/*
 * Attaches a tap recogniser to a view and ends editing in that view at each recognised tap. The
 * subscription is handed to the caller's bag.
 */
#include "App/Common/Extensions/UIViewController/EndEditingOnTap.h"

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/Streams.h"

using uikit::GestureRecognizerDelegatePolicy;
using uikit::UIGestureRecognizer;
using uikit::UITapGestureRecognizer;

void endEditingOnTap(const std::shared_ptr<uikit::UIView>& view, rx::DisposeBag& disposeBag) {
    // A strong capture would keep the view alive for as long as the bag holds the subscription.
    const std::weak_ptr<uikit::UIView> weak = view;
    uikit::whenRecognized(uikit::tapGesture(view,
                                            [](UITapGestureRecognizer& tap, GestureRecognizerDelegatePolicy& policy) {
                                                // Otherwise a recognised tap would cancel the touch
                                                // that a control in the view is tracking.
                                                tap.setCancelsTouchesInView(false);
                                                policy.simultaneousRecognition =
                                                    [](UIGestureRecognizer&, UIGestureRecognizer&) { return true; };
                                            }))
        .subscribe([weak](const std::shared_ptr<UITapGestureRecognizer>&) {
            if (const auto strong = weak.lock()) strong->endEditing(true);
        })
        .disposed(disposeBag);
}
