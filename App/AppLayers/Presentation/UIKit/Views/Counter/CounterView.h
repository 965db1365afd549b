#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "Corvel/Common/Decimal.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// The quantity stepper: minus, the count and plus on a light box. It keeps the count itself, within its bounds,
// in whole steps, and reports every press; a transparent button over the count lets the owner react to a tap
// on the number.
class CounterView : public uikit::UIView {
public:
    // The size variant: the side of the two buttons and the size of the count's font.
    struct Style {
        enum class Kind { custom, small, large };
        Kind kind = Kind::small;
        uikit::CGFloat sizeButton = 32;
        uikit::CGFloat font = 15;

        static Style custom(uikit::CGFloat sizeButton, uikit::CGFloat font) { return {Kind::custom, sizeButton, font}; }
        static Style small() { return {Kind::small, 32, 15}; }
        static Style large() { return {Kind::large, 42, 17}; }
    };
    static constexpr uikit::CGFloat cornerRadius = 4;

    static std::shared_ptr<CounterView> create(Style style = Style::small());

    const std::string& titleMask() const { return titleMask_; }
    // Every "{@}" in the mask shows the count.
    void setTitleMask(std::string mask);
    const corvel::Decimal& count() const { return count_; }
    void setCount(corvel::Decimal count);
    int step() const { return step_; }
    void setStep(int step) { step_ = step; }
    int maxCount() const { return maxCount_; }
    void setMaxCount(int count) { maxCount_ = count; }
    int minCount() const { return minCount_; }
    void setMinCount(int count) { minCount_ = count; }
    // Called with the new count after each press, before `countRalay` emits it.
    void setCountChange(std::function<void(const corvel::Decimal&)> callback) { countChange_ = std::move(callback); }
    const Style& style() const { return style_; }

    // The new count after each press, also when a bound kept it unchanged.
    const rx::PublishRelay<corvel::Decimal>& countRalay() const { return countRalay_; }

    const std::shared_ptr<uikit::UIButton>& btnDecrement() const { return btnDecrement_; }
    const std::shared_ptr<uikit::UIButton>& btnIncrement() const { return btnIncrement_; }
    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIButton>& btnAction() const { return btnAction_; }

protected:
    explicit CounterView(Style style) : UIView(uikit::CGRect{}), style_(style) {}
    virtual void setupViews();
    // Plus: a fractional count steps from its whole part, so 2.5 gives 3.
    virtual void increment();
    // Minus: a fractional count steps from the whole number above it, so 2.5 gives 2, as plus gives 3.
    virtual void decrement();
    virtual void updateInfoLabel();

private:
    void apply(corvel::Decimal newCount);

    std::string titleMask_ = "{@}";
    corvel::Decimal count_{0};
    int step_ = 1;
    int maxCount_ = std::numeric_limits<int>::max();
    int minCount_ = 0;
    std::function<void(const corvel::Decimal&)> countChange_ = [](const corvel::Decimal&) {};
    std::shared_ptr<uikit::UIButton> btnDecrement_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIButton> btnIncrement_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblInfo_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIButton> btnAction_ = uikit::UIButton::create();
    rx::PublishRelay<corvel::Decimal> countRalay_;
    rx::DisposeBag bag_;
    Style style_;
};
