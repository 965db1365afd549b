#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// The bottom pop-up in which a saved filter set is named: the title, optionally tabs to choose between updating
// the current set and saving a new one, and the name field with its OK button, riding on the keyboard over a
// dimmed screen. It checks and saves nothing: its owner reads OK's taps with the selected tab and the text.
class FilterNameEditView : public uikit::UIView {
public:
    // The tab of the current set and of a new one.
    static constexpr int currentSetTab = 0;
    static constexpr int newSetTab = 1;

    // `mode` false: the tabs and the name, the current set chosen; true: the name without tabs; none: an empty
    // field without tabs, a new set chosen. The name is shown only with a mode.
    static std::shared_ptr<FilterNameEditView> create(const std::string& name, std::optional<bool> mode);
    ~FilterNameEditView() override;

    // Slides up from the bottom of the key window's root view and focuses the field. Once only.
    virtual void show();
    // Slides down and goes; `didDismissRelay` fires when it has left. Only a shown pop-up goes, once.
    virtual void dismiss();
    // Escape is the tap on the dimmed screen.
    bool accessibilityPerformEscape() override;

    // The field's text, "" at first.
    const rx::BehaviorRelay<std::string>& textRelay() const { return textRelay_; }
    const rx::PublishRelay<rx::Unit>& didDismissRelay() const { return didDismissRelay_; }

    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIStackView>& stackView() const { return stackView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<TabSegmentView>& saveTypeMenu() const { return saveTypeMenu_; }
    // The name field with its OK button (`tfInput()->btnOk()`).
    const std::shared_ptr<CountInputTextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIView>& shadowView() const { return shadowView_; }

protected:
    FilterNameEditView() : UIView(uikit::CGRect{}) {}
    virtual void setupViews(const std::string& name, std::optional<bool> mode);

private:
    enum class Stage { created, shown, dismissing, gone };

    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stackView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<TabSegmentView> saveTypeMenu_ = TabSegmentView::create();
    std::shared_ptr<CountInputTextField> tfInput_ = CountInputTextField::create();
    rx::BehaviorRelay<std::string> textRelay_{""};
    rx::PublishRelay<rx::Unit> didDismissRelay_;
    std::shared_ptr<uikit::UIView> shadowView_ = uikit::UIView::create();
    uikit::Constraint bottom_;
    Stage stage_ = Stage::created;
    rx::DisposeBag bag_;
    // What follows the screen while shown: the keyboard, the taps and swipes that dismiss; ends at dismissal.
    rx::DisposeBag shownBag_;
};
