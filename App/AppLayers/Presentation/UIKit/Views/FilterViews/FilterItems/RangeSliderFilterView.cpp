/*
 * Keeps two number fields and a two-thumb slider showing the same range. A finished entry or a
 * released thumb puts its bound into minValueRelay or maxValueRelay, and the view's own
 * subscriptions then call showLower or showUpper to redraw field, hint and thumb. setModel calls
 * those two methods directly, so a model from the owner is shown without being reported as a
 * choice. Typed bounds are limited by model_, which changes when the owner sets a new model.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/DecimalInputMask.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

namespace {

std::string minHint() { return LocalizationService::localized("filter_filterItem_slider_minValue_hint"); }
std::string maxHint() { return LocalizationService::localized("filter_filterItem_slider_maxValue_hint"); }

// A number as the C locale writes it, with a comma read as the point; none for anything else.
std::optional<double> readNumber(std::string text) {
    // With the comma replaced, "1,5" reads as 1.5. In "1,234,5" a second point remains, parsing
    // stops there, and the check for leftover text refuses it.
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.empty()) return std::nullopt;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a valid start such as the 12 of "12a", so the end has to be compared as
    // well. It also parses "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::string RangeSliderFilterView::numberText(double number) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // to_chars writes 5 as "5", which becomes "5.0"; 0.25 already has a point, and text with an
    // exponent is left alone.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::shared_ptr<RangeSliderFilterView> RangeSliderFilterView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RangeSliderFilterView>(new RangeSliderFilterView(frame));
    // setupViews leads to setupBindings, which takes a weak pointer to the view, so the shared
    // pointer has to exist first.
    view->setupViews();
    return view;
}

void RangeSliderFilterView::setupViews() {
    addSubview(stvTextViewContainers_);
    addSubview(rangeSlider_);
    stvTextViewContainers_->addArrangedSubview(tvMinValue_);
    stvTextViewContainers_->addArrangedSubview(tvMaxValue_);
    stvTextViewContainers_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    const auto stack = stvTextViewContainers_;
    rangeSlider_->makeConstraints([stack](ConstraintMaker& make) {
        make.top().equalTo(stack->bottomAnchor()).offset(28);
        make.left().right().bottom().equalToSuperview();
    });
    setupStyle();
    setupBindings();
}

void RangeSliderFilterView::setupStyle() {
    const auto& colors = UIConfig::shared().colors;
    rangeSlider_->setTintColor(colors.red.main);
    rangeSlider_->setOuterTrackColor(colors.grayscale.gray_C8C8C8);
    stvTextViewContainers_->setAxis(uikit::UILayoutAxis::horizontal);
    stvTextViewContainers_->setSpacing(40);
    stvTextViewContainers_->setDistribution(uikit::UIStackView::Distribution::fillEqually);
    stvTextViewContainers_->setAlignment(uikit::UIStackView::Alignment::fill);
    for (const auto& input : {tvMinValue_, tvMaxValue_}) {
        input->configuration.keyboardType.accept(uikit::UIKeyboardType::decimalPad);
        input->configuration.maskType.accept(TextInputView::MaskType::numbers());
    }
}

void RangeSliderFilterView::setupBindings() {
    const auto weak = weakAs<RangeSliderFilterView>();
    minValueRelay.asObservable()
        .compactMap()
        .subscribe([weak](double value) {
            if (const auto view = weak.lock()) view->showLower(value);
        })
        .disposed(bag_);
    maxValueRelay.asObservable()
        .compactMap()
        .subscribe([weak](double value) {
            if (const auto view = weak.lock()) view->showUpper(value);
        })
        .disposed(bag_);
    tvMinValue_->output.endEditing.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->lowerTyped(text);
        })
        .disposed(bag_);
    tvMaxValue_->output.endEditing.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->upperTyped(text);
        })
        .disposed(bag_);
    // Letting go ends a choice, also beside the slider; nothing is reported while a thumb moves.
    uikit::controlEvent(rangeSlider_, uikit::UIControl::Event::touchUpInside)
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->sliderChanged();
        })
        .disposed(bag_);
}

void RangeSliderFilterView::setModel(std::optional<Model> model) {
    // None is stored too: fields and thumbs stay as they are, but bounds typed afterwards are no
    // longer limited to a range.
    model_ = std::move(model);
    if (!model_) return;
    const auto& m = *model_;
    const int fractional = m.fractionalCount.value_or(1);
    const auto mask = decimalInputMask(m.integerCount.value_or(256), fractional);
    tvMinValue_->configuration.maskType.accept(mask);
    tvMaxValue_->configuration.maskType.accept(mask);
    rangeSlider_->setMinimumValue(m.minValue);
    rangeSlider_->setMaximumValue(m.maxValue);
    // Two fraction digits give a step of 0.01, none allowed gives a step of 1.
    rangeSlider_->setSnapStepSize(std::pow(10.0, -fractional));
    // A bound that was not chosen falls back to the range's end, which showLower and showUpper
    // present as a hint over an empty field. In a range of 0 to 100, no lower choice leaves the
    // field empty with "0.0" in the hint, while a choice of 20 fills in "20.0".
    showLower(m.currentMinValue.value_or(m.minValue));
    showUpper(m.currentMaxValue.value_or(m.maxValue));
    // Equal chosen bounds: the upper thumb would lie on the lower one and could never be taken off it.
    const bool pinned = m.currentMinValue && m.currentMaxValue && *m.currentMinValue == *m.currentMaxValue;
    rangeSlider_->thumbViews().at(1)->setUserInteractionEnabled(!pinned);
}

void RangeSliderFilterView::showLower(double value) {
    const bool atEnd = !model_ || value == model_->minValue;
    tvMinValue_->input.value.accept(atEnd ? "" : numberText(value));
    tvMinValue_->configuration.hint.accept(!model_ ? "" : atEnd ? minHint() + " " + numberText(value) : minHint());
    // The slider takes both values at once, so the pair is copied and the upper one goes back
    // unchanged.
    auto values = rangeSlider_->value();
    values[0] = value;
    rangeSlider_->setValue(values);
}

void RangeSliderFilterView::showUpper(double value) {
    const bool atEnd = !model_ || value == model_->maxValue;
    tvMaxValue_->input.value.accept(atEnd ? "" : numberText(value));
    tvMaxValue_->configuration.hint.accept(!model_ ? "" : atEnd ? maxHint() + " " + numberText(value) : maxHint());
    auto values = rangeSlider_->value();
    values[1] = value;
    rangeSlider_->setValue(values);
}

// A typed bound stays within the range and never passes the other bound.
void RangeSliderFilterView::lowerTyped(const std::string& text) {
    const double lowest = model_ ? model_->minValue : 0;
    double value = readNumber(text).value_or(lowest);
    if (model_) {
        const double upper = model_->currentMaxValue.value_or(model_->maxValue);
        // In a range of 0 to 100 with 80 as the chosen upper bound, 90 becomes 80 and empty or
        // unreadable text becomes 0. The inner max keeps the limits in order should the upper
        // bound lie below the minimum, because std::clamp is undefined when its low limit exceeds
        // the high one.
        value = std::clamp(value, model_->minValue, std::max(model_->minValue, upper));
    }
    minValueRelay.accept(value);
}

void RangeSliderFilterView::upperTyped(const std::string& text) {
    const double highest = model_ ? model_->maxValue : 0;
    double value = readNumber(text).value_or(highest);
    if (model_) {
        const double lower = model_->currentMinValue.value_or(model_->minValue);
        // The mirror case: with 20 as the chosen lower bound, 5 becomes 20, and empty text becomes
        // the maximum. The inner min keeps the clamp limits in order.
        value = std::clamp(value, std::min(lower, model_->maxValue), model_->maxValue);
    }
    maxValueRelay.accept(value);
}

void RangeSliderFilterView::sliderChanged() {
    const auto& values = rangeSlider_->value();
    // When the slider names no dragged thumb, the lower one is taken.
    if (rangeSlider_->draggedThumbIndex().value_or(0) != 0) {
        maxValueRelay.accept(values[1]);
    } else {
        minValueRelay.accept(values[0]);
    }
}
