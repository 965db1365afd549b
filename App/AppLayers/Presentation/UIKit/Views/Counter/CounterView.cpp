/*
 * Builds the stepper and turns its presses into counts. A tap on a button goes to increment or
 * decrement, which work out the new count, limit it and hand it to apply; apply stores it, redraws
 * the label, calls the callback and then emits from the relay. setCount and setTitleMask just
 * store and redraw: they report nothing, and the bounds come into play at a press.
 */
#include "App/AppLayers/Presentation/UIKit/Views/Counter/CounterView.h"

#include <algorithm>

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using corvel::Decimal;
using uikit::ConstraintMaker;

// setupViews needs the view to be owned by a shared_ptr already, since it takes a weak pointer to
// it for the tap handlers.
std::shared_ptr<CounterView> CounterView::create(Style style) {
    auto view = std::shared_ptr<CounterView>(new CounterView(style));
    view->setupViews();
    return view;
}

void CounterView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto background = uikit::UIView::create();
    background->layer().setCornerRadius(cornerRadius);
    background->setBackgroundColor(look.colors.blue.blue_F1F7FD);

    stvContent_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(10);

    btnDecrement_->setImage(R::image::icn_minus().image(), uikit::UIControl::State::normal);
    btnIncrement_->setImage(R::image::icn_plus().image(), uikit::UIControl::State::normal);
    for (const auto& button : {btnDecrement_, btnIncrement_}) {
        button->layer().setCornerRadius(cornerRadius);
        button->setBackgroundColor(look.colors.grayscale.white);
    }
    lblInfo_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), style_.font));
    lblInfo_->setTextColor(look.colors.blue.blue_004391);
    lblInfo_->setTextAlignment(uikit::NSTextAlignment::center);
    // A long count never widens the counter past the column its owner gives it (a tile would spread over its
    // neighbour): it shrinks to half its size, then is cut, and the buttons keep theirs.
    lblInfo_->setContentCompressionResistancePriority(uikit::UILayoutPriorityDefaultHigh, uikit::UILayoutAxis::horizontal);
    lblInfo_->setNumberOfLines(1);
    lblInfo_->setAdjustsFontSizeToFitWidth(true);
    lblInfo_->setMinimumScaleFactor(0.5);
    lblInfo_->setLineBreakMode(uikit::NSLineBreakMode::byTruncatingTail);

    addSubview(background);
    // Added after the background and so above it; under the background the button would not get
    // the taps on the count.
    addSubview(btnAction_);
    background->addSubview(stvContent_);
    background->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The inset goes round the buttons on all sides, so a small counter is 32 + 2 * 3 = 38 points
    // high.
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(3); });
    stvContent_->addArrangedSubview(btnDecrement_);
    stvContent_->addArrangedSubview(lblInfo_);
    stvContent_->addArrangedSubview(btnIncrement_);
    const auto side = style_.sizeButton;
    for (const auto& button : {btnIncrement_, btnDecrement_})
        button->makeConstraints([side](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{side, side}); });
    // The label sits deeper, inside the stack, so this constraint comes after both views have the
    // counter as a common ancestor.
    btnAction_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(lblInfo_); });

    // The subscriptions live in bag_, a member of the view. A strong pointer in the handlers would
    // make the view own itself and never be released.
    const auto weak = weakAs<CounterView>();
    uikit::tap(btnIncrement_)
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->increment();
        })
        .disposed(bag_);
    uikit::tap(btnDecrement_)
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->decrement();
        })
        .disposed(bag_);
    updateInfoLabel();
}

void CounterView::setTitleMask(std::string mask) {
    titleMask_ = std::move(mask);
    updateInfoLabel();
}

void CounterView::setCount(Decimal count) {
    count_ = count;
    updateInfoLabel();
}

// The fraction is dropped before the step is added: with a step of 5, a count of 4.2 gives 4 + 5 =
// 9. With a maximum of 10, a count of 8 gives 10 instead of 13.
void CounterView::increment() {
    // Decimal holds far more than an int, so the sum cannot overflow before it is limited.
    apply(std::min(count_.integerPart() + Decimal(step_), Decimal(maxCount_)));
}

// Rounding up first makes the step start from the next whole number: 0.3 becomes 1 and then 0, and
// 4.2 with a step of 5 becomes 5 and then 0. A result under the minimum is raised to it.
void CounterView::decrement() {
    apply(std::max(count_.rounded(0, Decimal::RoundingMode::up) - Decimal(step_), Decimal(minCount_)));
}

void CounterView::apply(Decimal newCount) {
    // Stored before anything is reported, so a callback that reads count() or the label finds the
    // new value. The relay reads count_ afresh, so a count the callback sets itself is the one
    // emitted.
    setCount(newCount);
    countChange_(count_);
    countRalay_.accept(count_);
}

void CounterView::updateInfoLabel() {
    static constexpr std::string_view placeholder = "{@}";
    const std::string number = count_.toString();
    std::string text;
    std::size_t from = 0;
    // The result is built apart from the mask, which stays intact for the next count. With
    // "{@}/{@}" and 3, the first match at 0 adds "3" and moves from to 3; the second at 4 adds
    // "/3" and moves it to 7.
    for (auto at = titleMask_.find(placeholder); at != std::string::npos; at = titleMask_.find(placeholder, from)) {
        text.append(titleMask_, from, at - from).append(number);
        from = at + placeholder.size();
    }
    // Adds what follows the last placeholder. In a mask without one, from is still 0 and the whole
    // mask is shown as it is.
    text.append(titleMask_, from);
    lblInfo_->setText(text);
}
