#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// A compact chooser: the current choice with a small arrow. A tap opens a wheel in place of the keyboard, with
// Cancel and Done above it and a faint veil over the screen; the title follows the wheel, Done reports the
// choice, Cancel (or a tap on the veil) returns to the screen's choice.
class DropDownView : public uikit::UIView {
public:
    struct Input {
        rx::PublishRelay<std::vector<std::string>> items;
        // The choice the screen considers current.
        rx::BehaviorRelay<int> selectedIndex{0};
    };
    struct Output {
        // The row the wheel stops on, while it is open.
        rx::PublishRelay<int> index;
        // The text of the pending choice, at every change of it.
        rx::PublishRelay<std::string> item;
        // The pending choice, when Done confirms it.
        rx::PublishRelay<int> endSelected;
    };

    static std::shared_ptr<DropDownView> create(uikit::CGRect frame = {});

    const Input input;
    const Output output{};

    // Open closes, as Done or as Cancel; closed opens.
    virtual void togglePicker(bool cancel);
    void onDonePicker() { togglePicker(false); }
    void onCancelPicker() { togglePicker(true); }

    bool canBecomeFirstResponder() const override { return true; }
    std::shared_ptr<uikit::UIView> inputView() const override { return pvPicker_; }
    std::shared_ptr<uikit::UIView> inputAccessoryView() const override { return toolBar_; }

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }
    const std::shared_ptr<uikit::UIPickerView>& pvPicker() const { return pvPicker_; }
    const std::shared_ptr<uikit::UIToolbar>& toolBar() const { return toolBar_; }
    const std::shared_ptr<uikit::UIView>& backgroundDismissView() const { return backgroundDismissView_; }
    const std::shared_ptr<uikit::UIButton>& btnAction() const { return btnAction_; }
    // The pending choice; none after a new list until an index arrives.
    std::optional<int> pendingIndex() const { return selectedIndex_.value(); }

protected:
    explicit DropDownView(uikit::CGRect frame);
    virtual void setupViews();

private:
    void setupDismissView();
    void showDismissView();

    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_;
    std::shared_ptr<uikit::UIPickerView> pvPicker_ = uikit::UIPickerView::create();
    std::shared_ptr<uikit::UIToolbar> toolBar_ = uikit::UIToolbar::create();
    std::shared_ptr<uikit::UIView> backgroundDismissView_;
    std::shared_ptr<uikit::UIButton> btnAction_ = uikit::UIButton::create();
    rx::DisposeBag bag_;
    rx::BehaviorRelay<std::optional<int>> selectedIndex_{std::nullopt};
};
