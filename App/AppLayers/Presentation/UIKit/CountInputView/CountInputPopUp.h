#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/MeasureUnit.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Observable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

// The quantity pop-up that the product lists and the product card open from a counter. A dimmer (black at 0.3)
// fades in over the screen in 0.3 s; the count input, filled with the product's units and quantity, lies on the
// app's root view (the key window's root controller's view, so above the tab bar) 200 points below its bottom and
// rides on the keyboard, which its field brings up. Every subscription of the open pop-up is tied to its bag, the
// owner's included; closing drops the bag.
class CountInputPopUp final : public std::enable_shared_from_this<CountInputPopUp> {
public:
    // Where a downward swipe asks to close: the root view, the input or the dimmer.
    enum class SwipeArea { rootView, input, dimmer };
    struct Configuration {
        // The screen's own view, which the dimmer covers.
        std::shared_ptr<uikit::UIView> screen;
        corvel::Decimal count;
        std::vector<corvel::MeasureUnit> measureUnits;
        SwipeArea swipeArea = SwipeArea::input;
    };

    // None when there is no key window with a root view.
    static std::shared_ptr<CountInputPopUp> show(const Configuration& configuration);
    // An open pop-up goes with its owner at once: it lies in the window, outside the owner's screen.
    ~CountInputPopUp();

    // The quantity at each tap of OK.
    rx::Observable<corvel::Decimal> confirmedCount() const { return input_->confirmedCount(); }
    // A tap on the dimmer that ends, a downward swipe that ends, or 100 ms after each confirmed quantity.
    rx::Observable<rx::Unit> closeRequested() const { return closeRequested_.asObservable(); }
    // The subscriptions of the open pop-up; none once it is closed.
    rx::DisposeBag& bag() { return *bag_; }
    bool isOpen() const { return bag_.has_value(); }

    // The keyboard goes down and the subscriptions end; then the input sinks out of sight while the dimmer fades
    // out in 0.3 s, and both leave the window.
    void close();

    const std::shared_ptr<CountInputView>& input() const { return input_; }
    const std::shared_ptr<uikit::UIView>& dimmer() const { return dimmer_; }

private:
    CountInputPopUp(std::shared_ptr<uikit::UIView> root, SwipeArea swipeArea);
    void present(const Configuration& configuration);

    const std::shared_ptr<uikit::UIView> root_;
    const SwipeArea swipeArea_;
    const std::shared_ptr<uikit::UIView> dimmer_ = uikit::UIView::create();
    const std::shared_ptr<CountInputView> input_ = CountInputView::create();
    std::optional<uikit::Constraint> bottom_;
    rx::PublishRelay<rx::Unit> closeRequested_;
    std::optional<rx::DisposeBag> bag_{std::in_place};
};
