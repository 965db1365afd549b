#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/MeasureUnit.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// The quantity pop-up: a decimal quantity typed in one of the product's measure units, kept in the product's
// base unit. Switching to any unit but the first rounds the quantity up to whole units of it; OK confirms.
class CountInputView : public uikit::UIView {
public:
    static std::shared_ptr<CountInputView> create(uikit::CGRect frame = {});
    ~CountInputView() override;

    const std::vector<corvel::MeasureUnit>& measureUnits() const { return measureUnits_; }
    // The presenter runs `reloadMeasureUnits` afterwards.
    void setMeasureUnits(std::vector<corvel::MeasureUnit> units) { measureUnits_ = std::move(units); }
    const corvel::Decimal& count() const { return count_; }
    // The presenter runs `applyMeasureUnitChange` afterwards.
    void setCount(corvel::Decimal count) { count_ = count; }
    // The quantity in base units, at every keystroke and unit switch.
    const rx::BehaviorRelay<corvel::Decimal>& countRelay() const { return countRelay_; }
    // The quantity at each tap of OK; a text that is no quantity is not confirmed.
    rx::Observable<corvel::Decimal> confirmedCount() const;

    // Shows the quantity in the selected unit, rounded up to whole units for any unit but the first.
    virtual void applyMeasureUnitChange();
    // One tab per unit, by its short title.
    virtual void reloadMeasureUnits();

    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIStackView>& stackView() const { return stackView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<TabSegmentView>& measureUnitsMenu() const { return measureUnitsMenu_; }
    const std::shared_ptr<CountInputTextField>& tfInput() const { return tfInput_; }

protected:
    explicit CountInputView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    void textDidChange(const std::string& text);

    std::vector<corvel::MeasureUnit> measureUnits_;
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stackView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<TabSegmentView> measureUnitsMenu_ = TabSegmentView::create();
    std::shared_ptr<CountInputTextField> tfInput_ = CountInputTextField::create();
    rx::BehaviorRelay<corvel::Decimal> countRelay_{corvel::Decimal(0)};
    rx::DisposeBag bag_;
    corvel::Decimal count_{0};
    // Whether the field's text reads as a quantity; `countRelay` keeps the last one that did.
    bool textIsQuantity_ = true;
};
