#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "platform/kits/controls/RangeSlider.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/UIStackView.h"

// The range control of a filter: lower and upper inputs side by side above a two-thumb slider. A released
// thumb or a finished input puts the new bound into its relay; the owner answers with a new model.
class RangeSliderFilterView : public uikit::UIView {
public:
    // The range's ends and chosen bounds; fractionalCount none counts as 1, integerCount none as 256.
    using Model = FilterContainerModel::Slider;

    static std::shared_ptr<RangeSliderFilterView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // Shows the chosen bounds in the inputs (an end with nothing chosen stands in the hint) and moves the
    // thumbs; writes neither relay. None changes nothing.
    void setModel(std::optional<Model> model);

    // The bounds chosen by the customer; none until the first choice.
    const rx::BehaviorRelay<std::optional<double>> minValueRelay{std::nullopt};
    const rx::BehaviorRelay<std::optional<double>> maxValueRelay{std::nullopt};

    const std::shared_ptr<TextInputView>& tvMinValue() const { return tvMinValue_; }
    const std::shared_ptr<TextInputView>& tvMaxValue() const { return tvMaxValue_; }
    const std::shared_ptr<kits::RangeSlider>& rangeSlider() const { return rangeSlider_; }

    // The shortest text that reads back as `number`, with at least one digit after the point: 5 is "5.0".
    static std::string numberText(double number);

protected:
    explicit RangeSliderFilterView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupStyle();
    virtual void setupBindings();

private:
    void showLower(double value);
    void showUpper(double value);
    void lowerTyped(const std::string& text);
    void upperTyped(const std::string& text);
    void sliderChanged();

    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvTextViewContainers_ = uikit::UIStackView::create();
    std::shared_ptr<TextInputView> tvMinValue_ = TextInputView::create();
    std::shared_ptr<TextInputView> tvMaxValue_ = TextInputView::create();
    std::shared_ptr<kits::RangeSlider> rangeSlider_ = kits::RangeSlider::create();
    rx::DisposeBag bag_;
};
