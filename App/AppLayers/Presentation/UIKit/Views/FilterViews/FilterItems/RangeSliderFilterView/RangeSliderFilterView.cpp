/*
 * Lets the customer pick a numeric range by typing into two fields or dragging two thumbs, and
 * publishes the picked bounds through two relays. Both paths settle the value first, write it to
 * the slider and then put it into the relay; the view's own subscriptions redraw the field and
 * hint from there. The relay handlers do not move the thumbs, so a new path that changes a bound
 * must set the slider itself. setModel fills the controls from the owner's model and leaves the
 * relays alone.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "Corvel/Common/Decimal.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

namespace {

std::string minHint() { return LocalizationService::localized("filter_filterItem_slider_minValue_hint"); }
std::string maxHint() { return LocalizationService::localized("filter_filterItem_slider_maxValue_hint"); }

}  // namespace

std::shared_ptr<RangeSliderFilterView> RangeSliderFilterView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RangeSliderFilterView>(new RangeSliderFilterView(frame));
    view->setupViews();
    return view;
}

std::string RangeSliderFilterView::numberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    std::string text(buffer, result.ptr);
    // The finite check keeps "inf" and "nan" from gaining a ".0".
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::optional<double> RangeSliderFilterView::readNumber(const std::string& text) {
    std::string_view rest = text;
    // from_chars takes a minus but no plus.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    // Requiring a digit, point or minus at the front turns away empty text, "inf" and "nan" before
    // parsing. "-inf" gets through here and is refused by the isfinite check.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.' ||
                          rest.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The whole text has to be used up, so "12a" gives none instead of 12.
    if (result.ec != std::errc() || result.ptr != rest.data() + rest.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void RangeSliderFilterView::setupViews() {
    addSubview(stvTextViewContainers_);
    addSubview(rangeSlider_);
    stvTextViewContainers_->addArrangedSubview(tvMinValue_);
    stvTextViewContainers_->addArrangedSubview(tvMaxValue_);
    stvTextViewContainers_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    rangeSlider_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(stvTextViewContainers_->bottomAnchor()).offset(28);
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
        input->configuration.keyboardType.accept(uikit::UIKeyboardType::numberPad);
        input->configuration.maskType.accept(TextInputView::MaskType::numbers());
    }
}

void RangeSliderFilterView::setupBindings() {
    const auto weak = weakAs<RangeSliderFilterView>();
    minValueRelay_.asObservable()
        .compactMap()
        .subscribe([weak](double value) {
            if (const auto view = weak.lock()) view->showLower(value);
        })
        .disposed(bag_);
    maxValueRelay_.asObservable()
        .compactMap()
        .subscribe([weak](double value) {
            if (const auto view = weak.lock()) view->showUpper(value);
        })
        .disposed(bag_);
    tvMinValue_->output.endEditing.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->lowerEditingEnded(text);
        })
        .disposed(bag_);
    tvMaxValue_->output.endEditing.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->upperEditingEnded(text);
        })
        .disposed(bag_);
    // Letting go beside the slider, or the system taking the touch, ends the choice as well.
    using Event = uikit::UIControl::Event;
    uikit::controlEvent(rangeSlider_, Event::touchUpInside | Event::touchUpOutside | Event::touchCancel)
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->sliderChanged();
        })
        .disposed(bag_);
}

void RangeSliderFilterView::setModel(std::optional<Model> model) {
    // Stored before anything else because fieldText reads the digit count from model_. None is
    // stored as well and leaves the controls as they were.
    model_ = std::move(model);
    if (!model_) return;
    const auto& m = *model_;
    const bool atMin = !m.currentMinValue || *m.currentMinValue == m.minValue;
    const bool atMax = !m.currentMaxValue || *m.currentMaxValue == m.maxValue;
    tvMinValue_->configuration.hint.accept(atMin ? minHint() + " " + numberText(m.minValue) : minHint());
    tvMaxValue_->configuration.hint.accept(atMax ? maxHint() + " " + numberText(m.maxValue) : maxHint());
    const int fractionalCount = m.fractionalCount.value_or(1);
    const auto mask = TextInputView::MaskType::decimalNumber(m.integerCount.value_or(256), fractionalCount);
    // The masks go in before the texts, so that a value is not put through the mask of the
    // previous model.
    tvMinValue_->configuration.maskType.accept(mask);
    tvMaxValue_->configuration.maskType.accept(mask);
    // A chosen value shows in its field, so a filter opened again shows what was chosen.
    tvMinValue_->input.value.accept(atMin ? std::string() : fieldText(*m.currentMinValue));
    tvMaxValue_->input.value.accept(atMax ? std::string() : fieldText(*m.currentMaxValue));

    rangeSlider_->setMinimumValue(m.minValue);
    rangeSlider_->setMaximumValue(m.maxValue);
    rangeSlider_->setValue({m.currentMinValue.value_or(m.minValue), m.currentMaxValue.value_or(m.maxValue)});
    rangeSlider_->setSnapStepSize(std::pow(10.0, -fractionalCount));
    // Equal chosen bounds place both thumbs on one spot. The second thumb then ignores touches,
    // which leaves the lower one free to be dragged away; a later model with different bounds
    // enables it again.
    const bool pinned = m.currentMinValue && m.currentMaxValue && *m.currentMinValue == *m.currentMaxValue;
    rangeSlider_->thumbViews().at(1)->setUserInteractionEnabled(!pinned);
}

std::string RangeSliderFilterView::fieldText(double value) const {
    // With a fractionalCount of 0, 100 is written as "100.0" and cut to "100". An unset count does
    // not compare equal to 0, so ".0" stays, in line with the default of one fraction digit.
    std::string text = numberText(value);
    // Without fraction digits the mask would keep the point alone ("100.").
    if (model_ && model_->fractionalCount == 0 && text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// A value at the range's end counts as no choice: the field is emptied and the end appears in the
// hint. Without a model the end is taken as 0 and the hint is blank.
void RangeSliderFilterView::showLower(double value) {
    const double bound = model_ ? model_->minValue : 0;
    tvMinValue_->input.value.accept(value == bound ? std::string() : fieldText(value));
    tvMinValue_->configuration.hint.accept(!model_ ? std::string()
                                           : value == bound ? minHint() + " " + numberText(value)
                                                            : minHint());
}

void RangeSliderFilterView::showUpper(double value) {
    const double bound = model_ ? model_->maxValue : 0;
    tvMaxValue_->input.value.accept(value == bound ? std::string() : fieldText(value));
    tvMaxValue_->configuration.hint.accept(!model_ ? std::string()
                                           : value == bound ? maxHint() + " " + numberText(value)
                                                            : maxHint());
}

void RangeSliderFilterView::lowerEditingEnded(const std::string& text) {
    const auto typed = readNumber(text);
    double value = 0;
    if (!model_) {
        value = typed.value_or(0);
    } else if (!typed) {
        value = model_->minValue;
    } else {
        // Never above the upper thumb: a lower value past the upper one would make an empty range.
        const double upper = std::clamp(rangeSlider_->value()[1], model_->minValue, model_->maxValue);
        // In a range of 0 to 100 with the upper thumb at 60, 75 becomes 60 and -5 becomes 0.
        value = std::clamp(*typed, model_->minValue, std::max(model_->minValue, upper));
    }
    // The thumb is moved here because showLower, which the relay triggers, updates just the field
    // and its hint.
    rangeSlider_->setValue({value, rangeSlider_->value()[1]});
    minValueRelay_.accept(value);
}

void RangeSliderFilterView::upperEditingEnded(const std::string& text) {
    const auto typed = readNumber(text);
    double value = 0;
    if (!model_) {
        value = typed.value_or(0);
    } else if (!typed) {
        value = model_->maxValue;
    } else {
        // A value below the lower one, which would make an empty range, or above the maximum opens the range up
        // to its maximum.
        const double lower = std::clamp(rangeSlider_->value()[0], model_->minValue, model_->maxValue);
        // Unlike the lower field, this one does not stop at the nearest limit. In a range of 0 to
        // 100 with the lower thumb at 20, 50 is kept, while 5 and 150 both become 100.
        value = *typed >= lower && *typed <= model_->maxValue ? *typed : model_->maxValue;
    }
    rangeSlider_->setValue({rangeSlider_->value()[0], value});
    maxValueRelay_.accept(value);
}

void RangeSliderFilterView::sliderChanged() {
    const auto dragged = rangeSlider_->draggedThumbIndex();
    // No reported thumb counts as the lower one.
    const std::size_t thumb = dragged && *dragged != 0 ? 1 : 0;
    auto values = rangeSlider_->value();
    values[thumb] = snapped(values[thumb]);
    // The snapped value goes back to the slider before it is reported, so the thumb rests on the
    // number the field will show.
    rangeSlider_->setValue(values);
    (thumb == 1 ? maxValueRelay_ : minValueRelay_).accept(values[thumb]);
}

// Rounds to the nearest step counted from the minimum, not from zero. Without a model there is no
// step, and the value comes back unchanged.
double RangeSliderFilterView::snapped(double value) const {
    if (!model_ || !std::isfinite(value)) return value;
    const int digits = model_->fractionalCount.value_or(1);
    // With a minimum of 0.1 and one fraction digit, 0.34 lies 2.4 steps up, which rounds to 2 and
    // ends as 0.3.
    const double steps = std::round((value - model_->minValue) * std::pow(10.0, digits));
    // The sum is done in decimal because doubles would turn 0.1 plus two steps of 0.1 into
    // 0.30000000000000004, and the field would show all those digits.
    const auto minimum = corvel::Decimal::parse(numberText(model_->minValue));
    const auto step = corvel::Decimal::parse("1e" + std::to_string(-digits));
    // Beyond 2^53 steps a double tells no step from the next: nothing to snap.
    if (!minimum || !step || !(std::abs(steps) < 0x1p53)) return value;
    // The step limit checked above also keeps this cast within the range of int64_t.
    const auto exact = readNumber((*minimum + corvel::Decimal(std::int64_t(steps)) * *step).toString());
    if (!exact) return value;
    // Rounding can overshoot when the range is not a whole number of steps: from 0 to 0.25 with
    // one digit, 0.25 rounds to 3 steps, or 0.3, and is brought back to 0.25.
    return std::clamp(*exact, model_->minValue, std::max(model_->minValue, model_->maxValue));
}
