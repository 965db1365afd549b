#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/kits/controls/RangeSlider.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/UIStackView.h"

// A filter of kind "range": the lower and the upper value typed into two inputs or chosen with the two thumbs
// of a slider under them. Each choice the customer finishes (a field left, a thumb let go) goes into the
// matching relay and shows in both controls; the owner answers with a new model.
class RangeSliderFilterView : public uikit::UIView {
public:
    struct Model {
        double minValue = 0;
        double maxValue = 0;
        std::optional<double> currentMinValue{};
        std::optional<double> currentMaxValue{};
        // Digits after the point; none counts as 1.
        std::optional<int> fractionalCount{};
        // Digits before the point; none counts as 256.
        std::optional<int> integerCount{};

        bool operator==(const Model&) const = default;
    };

    static std::shared_ptr<RangeSliderFilterView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // Shows the bounds and the chosen values in the inputs and on the thumbs; writes no relay. None changes
    // nothing.
    void setModel(std::optional<Model> model);

    // The values the customer chose; none until the first choice, never none again.
    const rx::BehaviorRelay<std::optional<double>>& minValueRelay() const { return minValueRelay_; }
    const rx::BehaviorRelay<std::optional<double>>& maxValueRelay() const { return maxValueRelay_; }

    const std::shared_ptr<uikit::UIStackView>& stvTextViewContainers() const { return stvTextViewContainers_; }
    const std::shared_ptr<TextInputView>& tvMinValue() const { return tvMinValue_; }
    const std::shared_ptr<TextInputView>& tvMaxValue() const { return tvMaxValue_; }
    const std::shared_ptr<kits::RangeSlider>& rangeSlider() const { return rangeSlider_; }

    // A number as the inputs show it: the shortest text that reads back to it, with at least one fraction digit.
    static std::string numberText(double value);
    // A typed number in the C locale: a sign, digits, a point with digits, an exponent; nothing else around it.
    static std::optional<double> readNumber(const std::string& text);

protected:
    explicit RangeSliderFilterView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupStyle();
    virtual void setupBindings();
    // A drag ended, with the finger on the slider or beside it.
    virtual void sliderChanged();

private:
    void lowerEditingEnded(const std::string& text);
    void upperEditingEnded(const std::string& text);
    // A value as its field shows it.
    std::string fieldText(double value) const;
    // A thumb's value as the decimal on the slider's grid (the lower end plus whole steps of the last fraction
    // digit) rather than its binary sum, which would reach the server as 0.30000000000000004.
    double snapped(double value) const;
    void showLower(double value);
    void showUpper(double value);

    std::optional<Model> model_;
    std::shared_ptr<uikit::UIStackView> stvTextViewContainers_ = uikit::UIStackView::create();
    std::shared_ptr<TextInputView> tvMinValue_ = TextInputView::create();
    std::shared_ptr<TextInputView> tvMaxValue_ = TextInputView::create();
    std::shared_ptr<kits::RangeSlider> rangeSlider_ = kits::RangeSlider::create();
    rx::BehaviorRelay<std::optional<double>> minValueRelay_{std::nullopt};
    rx::BehaviorRelay<std::optional<double>> maxValueRelay_{std::nullopt};
    rx::DisposeBag bag_;
};
